// contact_sheet: draws every picture of the image list onto one PNG for review.
//
// Usage: contact_sheet BUILD_DIR OUTPUT.png [NAME...]
//
// Reads BUILD_DIR/resource/config/image.txt (the list the game reads), loads every picture it
// names (paths are relative to BUILD_DIR, where the game runs) and lays them out in a grid of
// cells: each picture scaled to fit its cell over a checkerboard, so transparency shows, with its
// frame grid outlined and a caption "name  WxH  xN" (frame size and frame count). Names given
// after the output path limit the sheet to those pictures, for a closer look.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// columns and rows default to 1, so a row without a valid grid is one whole frame.
struct ListRow {
    std::string name;
    std::string path;
    int columns = 1;
    int rows = 1;
};

// The name field's "[columns,rows]" prefix, read as the game reads it.
ListRow ParseRow(const std::string &field, const std::string &path) {
    ListRow row;
    row.path = path;
    // The name is what follows the first ']', or the whole field without one: "[4,2]door" gives
    // "door" with 4 x 2 frames, and "[0,2]door" gives "door" at 1 x 1, because a count below 1 is
    // rejected.
    const size_t close = field.find(']');
    row.name = close == std::string::npos ? field : field.substr(close + 1);
    const size_t open = field.find('[');
    if (open != std::string::npos && close != std::string::npos && open + 1 < close) {
        const std::string grid = field.substr(open + 1, close - open - 1);
        const size_t comma = grid.find(',');
        if (comma != std::string::npos) {
            // atoi gives 0 for text that is not a number, which the check below then rejects.
            const int columns = std::atoi(grid.substr(0, comma).c_str());
            const int rows = std::atoi(grid.substr(comma + 1).c_str());
            if (columns >= 1 && rows >= 1) {
                row.columns = columns;
                row.rows = rows;
            }
        }
    }
    return row;
}

std::vector<ListRow> ReadList(const std::string &listPath) {
    // An unreadable file gives empty text and so no rows; main then reports that no pictures are
    // listed.
    std::ifstream in(listPath, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string text = buffer.str();
    std::vector<ListRow> rows;
    size_t start = 0;
    while (start < text.size()) {
        // Lines end only at CR LF, so an LF-only file is read as one long line; the last line may
        // have no terminator, and start then passes the end, which ends the loop.
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        std::vector<std::string> fields;
        std::string field;
        for (char c : line) {
            // Empty fields are dropped, so runs of tabs act as one separator; fields after the
            // second are ignored.
            if (c == '\t') {
                if (!field.empty())
                    fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        if (!field.empty())
            fields.push_back(field);
        // Rows with fewer than two fields, such as blank lines, are skipped.
        if (fields.size() >= 2)
            rows.push_back(ParseRow(fields[0], fields[1]));
    }
    return rows;
}

// A Japanese-capable sans-serif font file, found through fontconfig.
std::string FindFontFile() {
    std::string file;
    // Returns an empty string when nothing matches; main then opens no font and draws no captions.
    FcConfig *config = FcInitLoadConfigAndFonts();
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>("IPAexGothic"));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(config, pattern, &result);
    FcChar8 *path = nullptr;
    // The path is copied into file before match is destroyed, since it points into match.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char *>(path);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return file;
}

void FillRect(SDL_Surface *surface, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rect{x, y, w, h};
    SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, r, g, b, 255));
}

// 8-pixel squares alternate in shade; min clips the last row and column so nothing is drawn past w
// by h.
void Checkerboard(SDL_Surface *surface, int x, int y, int w, int h) {
    const int square = 8;
    for (int sy = 0; sy < h; sy += square) {
        for (int sx = 0; sx < w; sx += square) {
            const bool dark = ((sx / square) + (sy / square)) % 2 == 0;
            const Uint8 v = dark ? 70 : 100;
            FillRect(surface, x + sx, y + sy, std::min(square, w - sx), std::min(square, h - sy), v,
                     v, v + 8);
        }
    }
}

// Four one-pixel lines along the inside edges of the rectangle.
void Outline(SDL_Surface *surface, int x, int y, int w, int h) {
    FillRect(surface, x, y, w, 1, 230, 60, 200);
    FillRect(surface, x, y + h - 1, w, 1, 230, 60, 200);
    FillRect(surface, x, y, 1, h, 230, 60, 200);
    FillRect(surface, x + w - 1, y, 1, h, 230, 60, 200);
}

// Without a font, or when rendering fails, the caption is silently left out.
void DrawText(SDL_Surface *sheet, TTF_Font *font, const std::string &text, int x, int y) {
    if (!font)
        return;
    SDL_Surface *label = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{235, 235, 225, 255});
    if (!label)
        return;
    SDL_Rect place{x, y, label->w, label->h};
    SDL_BlitSurface(label, nullptr, sheet, &place);
    SDL_FreeSurface(label);
}

} // namespace

int main(int argc, char **argv) {
    // Exit code 2 for bad usage; 1 for an empty list, failed start-up, a failed save or any
    // missing picture.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BUILD_DIR OUTPUT.png [NAME...]\n", argv[0]);
        return 2;
    }
    const std::string buildDir = argv[1];
    const std::string output = argv[2];
    std::vector<std::string> only(argv + 3, argv + argc);

    std::vector<ListRow> rows = ReadList(buildDir + "/resource/config/image.txt");
    if (rows.empty()) {
        std::fprintf(stderr, "no pictures listed in %s/resource/config/image.txt\n",
                     buildDir.c_str());
        return 1;
    }
    if (!only.empty()) {
        // Keeps only the rows whose name is given on the command line, in list order.
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const ListRow &row) {
                                      return std::find(only.begin(), only.end(), row.name) ==
                                             only.end();
                                  }),
                   rows.end());
    }

    if (TTF_Init() != 0) {
        std::fprintf(stderr, "TTF_Init: %s\n", TTF_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    const std::string fontFile = FindFontFile();
    TTF_Font *font = fontFile.empty() ? nullptr : TTF_OpenFont(fontFile.c_str(), 13);

    // Few pictures (a closer look) get bigger cells.
    const bool closeUp = rows.size() <= 4;
    const int cellWidth = closeUp ? 680 : 330;
    const int pictureHeight = closeUp ? 1000 : 200;
    const int captionHeight = 20;
    // Picture area, caption and a 12-pixel margin: 200 + 20 + 12 = 232 in the normal layout.
    const int cellHeight = pictureHeight + captionHeight + 12;
    const int columns = closeUp ? static_cast<int>(rows.size()) : 5;
    const int lines = (static_cast<int>(rows.size()) + columns - 1) / columns;

    SDL_Surface *sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * cellWidth, lines * cellHeight,
                                                        32, SDL_PIXELFORMAT_RGBA32);
    FillRect(sheet, 0, 0, sheet->w, sheet->h, 24, 26, 30);

    int failures = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const ListRow &row = rows[i];
        // The 6-pixel offset matches the cellWidth - 12 used in the scale, leaving a margin on
        // both sides.
        const int cellX = static_cast<int>(i % columns) * cellWidth + 6;
        const int cellY = static_cast<int>(i / columns) * cellHeight + 6;
        SDL_Surface *loaded = IMG_Load((buildDir + "/" + row.path).c_str());
        if (!loaded) {
            DrawText(sheet, font, row.name + "  (missing)", cellX, cellY + pictureHeight + 2);
            ++failures;
            continue;
        }
        SDL_Surface *picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);

        // Fit into the cell, at most 4x for the tiny icons.
        const double scale =
            std::min({(cellWidth - 12) / static_cast<double>(picture->w),
                      pictureHeight / static_cast<double>(picture->h), closeUp ? 2.0 : 4.0});
        const int w = std::max(1, static_cast<int>(picture->w * scale));
        const int h = std::max(1, static_cast<int>(picture->h * scale));
        SDL_Surface *scaled = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Rect whole{0, 0, w, h};
        SDL_SoftStretchLinear(picture, nullptr, scaled, &whole);
        SDL_SetSurfaceBlendMode(scaled, SDL_BLENDMODE_BLEND);

        // The checkerboard covers only the scaled picture's area and the picture is blended over
        // it, so transparent pixels show it.
        Checkerboard(sheet, cellX, cellY, w, h);
        SDL_Rect place{cellX, cellY, w, h};
        SDL_BlitSurface(scaled, nullptr, sheet, &place);
        // Frame size comes from the unscaled picture by integer division; the outlines are scaled
        // and kept at least 2 pixels, so tiny frames still show.
        const int frameW = picture->w / row.columns;
        const int frameH = picture->h / row.rows;
        for (int r = 0; r < row.rows; ++r) {
            for (int c = 0; c < row.columns; ++c) {
                Outline(sheet, cellX + static_cast<int>(c * frameW * scale),
                        cellY + static_cast<int>(r * frameH * scale),
                        std::max(2, static_cast<int>(frameW * scale)),
                        std::max(2, static_cast<int>(frameH * scale)));
            }
        }
        // snprintf cuts the caption to fit the 160-byte buffer.
        char caption[160];
        std::snprintf(caption, sizeof caption, "%s  %dx%d  x%d", row.name.c_str(), frameW, frameH,
                      row.columns * row.rows);
        DrawText(sheet, font, caption, cellX, cellY + pictureHeight + 2);
        SDL_FreeSurface(scaled);
        SDL_FreeSurface(picture);
    }

    // The sheet is written even when some pictures were missing; their cells hold only the
    // "(missing)" caption.
    const int saved = IMG_SavePNG(sheet, output.c_str());
    SDL_FreeSurface(sheet);
    if (font)
        TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    if (saved != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", output.c_str(), IMG_GetError());
        return 1;
    }
    std::printf("%s: %zu pictures%s\n", output.c_str(), rows.size(),
                failures ? ", some missing" : "");
    return failures ? 1 : 0;
}
