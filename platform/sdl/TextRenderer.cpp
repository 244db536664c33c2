#include "platform/sdl/TextRenderer.h"

#include "system/Cp932Width.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace mirelock {

namespace {

constexpr int kDefaultSize = 16;
constexpr int kDefaultThickness = 6;
constexpr int kDefaultEdge = 1;
constexpr int kDefaultType = 1; // with an edge, not smoothed
constexpr int kEdgeBit = 1;
constexpr int kSmoothBit = 2;
constexpr int kBoldThickness = 7;
// Limits that keep a mistyped size from asking for giant glyph bitmaps.
constexpr int kMinSize = 4;
constexpr int kMaxSize = 400;
constexpr int kMaxEdge = 16;
// A few screens' worth of text; the message window and the quiz need a few dozen entries.
constexpr std::size_t kCacheEntries = 256;
// About 70 message lines: enough for every text on screen, small enough for the memory budget.
constexpr std::size_t kCachePixels = 1024u * 1024u;
// On finer frames the same lines have scale^2 times the pixels; beyond this bound (a few dozen
// lines even at the finest frame) the least recent go.
constexpr std::size_t kMaxCachePixels = 8u * 1024u * 1024u;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr Owned(SDL_Surface *surface) {
    return SurfacePtr(surface, &SDL_FreeSurface);
}

SDL_Color ColourOf(int colour) {
    return SDL_Color{static_cast<Uint8>((colour >> 16) & 0xFF),
                     static_cast<Uint8>((colour >> 8) & 0xFF), static_cast<Uint8>(colour & 0xFF),
                     255};
}

// SDL_ttf output as 32-bit ARGB, the one layout the compositing below works on.
SurfacePtr AsArgb(SDL_Surface *surface) {
    if (!surface) {
        return Owned(nullptr);
    }
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return Owned(surface);
    }
    SDL_Surface *converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return Owned(converted);
}

SurfacePtr NewCanvas(int width, int height) {
    SDL_Surface *canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas) {
        SDL_FillRect(canvas, nullptr, 0);
    }
    return Owned(canvas);
}

// Hard glyph edges for the unsmoothed font types: coverage becomes all or nothing.
void Harden(SDL_Surface *surface) {
    for (int y = 0; y < surface->h; ++y) {
        auto *row =
            reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint32 alpha = row[x] >> 24;
            row[x] = (row[x] & 0x00FFFFFFu) | (alpha >= 128 ? 0xFF000000u : 0u);
        }
    }
}

// Lays src over dst with its top-left at (dx, dy): straight (not premultiplied) alpha "over",
// so soft glyph borders keep their colour on a transparent canvas.
void BlendOver(const SDL_Surface *src, SDL_Surface *dst, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        const int ty = y + dy;
        if (ty < 0 || ty >= dst->h) {
            continue;
        }
        auto *from = reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(src->pixels) +
                                                      y * src->pitch);
        auto *to = reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= dst->w) {
                continue;
            }
            const Uint32 s = from[x];
            const Uint32 sa = s >> 24;
            if (sa == 0) {
                continue;
            }
            const Uint32 d = to[tx];
            const Uint32 da = d >> 24;
            if (sa == 255 || da == 0) {
                to[tx] = s;
                continue;
            }
            const Uint32 keep = da * (255 - sa);    // destination weight, scaled by 255
            const Uint32 outA255 = sa * 255 + keep; // resulting alpha, scaled by 255
            auto channel = [&](int shift) {
                Uint32 sc = (s >> shift) & 0xFF;
                Uint32 dc = (d >> shift) & 0xFF;
                return ((sc * sa * 255 + dc * keep) / outA255) << shift;
            };
            to[tx] = ((outA255 / 255) << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

// The code points of a UTF-8 text. A byte that starts no character is skipped, so that it
// does not hide the rest; so are CRs and byte order marks, which fonts draw as boxes.
std::vector<Uint32> CodePoints(const std::string &utf8) {
    std::vector<Uint32> points;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Character character = CharacterAt(utf8, at);
        at += character.bytes;
        const bool broken = character.code == 0xFFFD && character.bytes == 1;
        if (!broken && character.code != '\r' && character.code != 0xFEFF) {
            points.push_back(character.code);
        }
    }
    return points;
}

// The pieces a text is drawn in: its lines, or for writing top to bottom its characters.
std::vector<std::vector<Uint32>> Pieces(const std::string &utf8, bool vertical) {
    std::vector<std::vector<Uint32>> pieces(1);
    for (Uint32 point : CodePoints(utf8)) {
        if (point == '\n') {
            if (!vertical) {
                pieces.emplace_back();
            }
        } else if (vertical) {
            pieces.push_back({point});
        } else {
            pieces.back().push_back(point);
        }
    }
    if (vertical) {
        pieces.erase(pieces.begin());
    }
    return pieces;
}

// Where SDL_ttf puts a glyph's origin (the pen position on the line's top edge) in the picture
// it renders of that glyph alone: shifted right by what reaches left of the pen, down by what
// reaches above the font's ascent, and by the outline on both.
bool GlyphOrigin(TTF_Font *font, Uint32 point, int &x, int &y) {
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, point, &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return false;
    }
    const int outline = TTF_GetFontOutline(font);
    const int top = maxY - 2 * outline; // the metrics' top counts the outline twice
    x = std::max(0, -minX) + outline;
    y = std::max(0, top - TTF_FontAscent(font)) + outline;
    return true;
}

} // namespace

struct TextRenderer::LoadedFont {
    FontRequest request{};
    std::shared_ptr<LoadedFont> finer; // the face drawn on the finer frame now in use
    int finerScale = 0;
    TTF_Font *fill = nullptr;
    TTF_Font *edge = nullptr; // null for the types without an edge
    int edgeSize = 0;
    bool smooth = true;
    int lineSkip = 0;
    FontFile file;
    int scale = 1; // the frame scale it is opened for
    // The faces of the other languages, for the characters this one lacks: found the first time
    // one is needed, each opened then.
    bool fallbacksFound = false;
    std::vector<FontFile> fallbackFiles;
    std::vector<std::shared_ptr<LoadedFont>> fallbacks;

    ~LoadedFont() {
        if (fill) {
            TTF_CloseFont(fill);
        }
        if (edge) {
            TTF_CloseFont(edge);
        }
    }
};

TextRenderer::TextRenderer(SDL_Renderer *renderer, FontSource &fonts)
    : renderer(renderer), locator(fonts), cache(kCacheEntries, kCachePixels) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0) {
        maxTextureSide = std::min(info.max_texture_width, info.max_texture_height);
    }
}

TextRenderer::~TextRenderer() {
    cache.Clear(); // textures before the renderer goes
}

std::shared_ptr<TextRenderer::LoadedFont> TextRenderer::Open(const FontRequest &request,
                                                             int scale) {
    const bool bold = request.thickness >= kBoldThickness;
    const FontFile file = locator.Locate(request.kind, language, bold, request.italic);
    if (file.path.empty()) {
        return nullptr;
    }
    return OpenFile(file, request, scale);
}

std::shared_ptr<TextRenderer::LoadedFont>
TextRenderer::OpenFile(const FontFile &file, const FontRequest &request, int scale) {
    const int size = request.size * scale;
    const int edgeSize = request.edgeSize * scale;
    const bool bold = request.thickness >= kBoldThickness;
    const bool hasEdge = (request.fontType & kEdgeBit) != 0 && edgeSize > 0;
    const int edge = hasEdge ? edgeSize : 0;
    const bool smooth = (request.fontType & kSmoothBit) != 0;
    int style = TTF_STYLE_NORMAL;
    if (bold && !file.bold) {
        style |= TTF_STYLE_BOLD;
    }
    if (request.italic && !file.italic) {
        style |= TTF_STYLE_ITALIC;
    }
    FontKey key{file.path, file.index, size, style, edge, smooth, scale};
    auto known = opened.find(key);
    if (known != opened.end()) {
        return known->second;
    }

    auto font = std::make_shared<LoadedFont>();
    font->request = request;
    font->file = file;
    font->scale = scale;
    font->fill = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (!font->fill) {
        return nullptr;
    }
    TTF_SetFontStyle(font->fill, style);
    if (hasEdge) {
        font->edge = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
        if (font->edge) {
            TTF_SetFontStyle(font->edge, style);
            TTF_SetFontOutline(font->edge, edge);
            font->edgeSize = edge;
        }
    }
    font->smooth = smooth;
    font->lineSkip = TTF_FontLineSkip(font->fill);
    opened[key] = font;
    return font;
}

int TextRenderer::SourceOf(LoadedFont &font, Uint32 point) {
    if (TTF_GlyphIsProvided32(font.fill, point)) {
        return 0;
    }
    if (!font.fallbacksFound) {
        font.fallbacksFound = true;
        const FontRequest &request = font.request;
        const bool bold = request.thickness >= kBoldThickness;
        for (Language other : kLanguages) {
            const FontFile file = locator.Locate(request.kind, other, bold, request.italic);
            auto same = [&file](const FontFile &known) {
                return known.path == file.path && known.index == file.index;
            };
            if (!file.path.empty() && !same(font.file) &&
                std::none_of(font.fallbackFiles.begin(), font.fallbackFiles.end(), same)) {
                font.fallbackFiles.push_back(file);
            }
        }
        font.fallbacks.resize(font.fallbackFiles.size());
    }
    for (std::size_t i = 0; i < font.fallbackFiles.size(); ++i) {
        if (!font.fallbacks[i]) {
            font.fallbacks[i] = OpenFile(font.fallbackFiles[i], font.request, font.scale);
        }
        if (font.fallbacks[i] && TTF_GlyphIsProvided32(font.fallbacks[i]->fill, point)) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0; // no face has it: the font's own stand-in shows that something is missing
}

TextRenderer::LoadedFont &TextRenderer::FaceAt(LoadedFont &font, int source) {
    if (source <= 0 || static_cast<std::size_t>(source) > font.fallbacks.size() ||
        !font.fallbacks[source - 1]) {
        return font;
    }
    return *font.fallbacks[source - 1];
}

void TextRenderer::UseLanguage(Language newLanguage) {
    if (newLanguage == language) {
        return;
    }
    language = newLanguage;
    ++generation;
    // Every handle opens its face anew, for the new language, the next time it draws.
    cache.Clear();
    fonts.clear();
    defaultFont.reset();
    defaultTried = false;
    opened.clear();
}

int TextRenderer::CreateFont(const std::string &face, int size, int thickness, int fontType,
                             int edgeSize, int italic) {
    if (size < 0) {
        size = kDefaultSize;
    }
    size = std::clamp(size, kMinSize, kMaxSize);
    if (thickness < 0) {
        thickness = kDefaultThickness;
    }
    if (fontType < 0) {
        fontType = kDefaultType;
    }
    if (edgeSize < 0) {
        edgeSize = kDefaultEdge;
    }
    edgeSize = std::min(edgeSize, kMaxEdge);
    FaceKind kind = FontSource::KindOf(face);
    const int handle = nextHandle++;
    if (nextHandle <= 0) {
        nextHandle = 1; // after two thousand million fonts; keeps 0 and negatives unused
    }
    // Opened the first time it draws (and again after the language changes): the game
    // registers all its fonts at start-up, and finding and opening them would hold up the first
    // frame, which shows no text.
    requested[handle] = FontRequest{kind, size, thickness, fontType, edgeSize, italic != 0};
    return handle;
}

TextRenderer::LoadedFont *TextRenderer::FontOf(int font) {
    if (font == kDefaultFont) {
        if (!defaultTried) {
            defaultTried = true;
            defaultFont = Open(FontRequest{FaceKind::JapaneseSans, kDefaultSize, kDefaultThickness,
                                           kDefaultType, kDefaultEdge, false});
        }
        return defaultFont.get();
    }
    auto it = fonts.find(font);
    if (it == fonts.end()) {
        auto request = requested.find(font);
        if (request == requested.end()) {
            return nullptr;
        }
        it = fonts.emplace(font, Open(request->second)).first;
    }
    return it->second.get();
}

TextRenderer::LoadedFont *TextRenderer::Finer(LoadedFont &font, int scale) {
    if (scale <= 1) {
        return &font;
    }
    if (font.finerScale != scale) {
        font.finer = Open(font.request, scale);
        font.finerScale = scale;
    }
    return font.finer.get();
}

void TextRenderer::UseScale(int scale) {
    if (scale == cacheScale) {
        return;
    }
    cacheScale = scale;
    cache.Clear();
    cache.SetMaxPixels(std::min(kCachePixels * static_cast<std::size_t>(scale * scale),
                                std::max(kCachePixels, kMaxCachePixels)));
    // The faces of the scale left behind close with it.
    for (auto &[key, font] : opened) {
        if (font->finerScale != scale) {
            font->finer.reset();
            font->finerScale = 0;
        }
    }
    std::erase_if(opened, [](const auto &entry) { return entry.second.use_count() == 1; });
}

struct TextRenderer::Layout {
    struct Glyph {
        Uint32 point;
        int x;      // the pen position, relative to the text's top-left corner
        int y;      // the top edge of the glyph's line
        int source; // the face that draws it (SourceOf)
    };
    std::vector<Glyph> glyphs;
    // The box of the drawn text relative to its top-left corner, edge included; empty when the
    // text has no glyphs.
    int left = 0, top = 0, right = 0, bottom = 0;
};

TextRenderer::Layout TextRenderer::LayOut(LoadedFont &font, const std::string &utf8,
                                          bool vertical) {
    // Each piece (a line, or a character of a column) is set from a pen at 0 on the line's top
    // edge; its box is what SDL_ttf would make the picture of that line alone: the glyphs' ink,
    // the pen's travel and the font's height.
    struct Piece {
        std::size_t first = 0, count = 0;
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    const int ascent = TTF_FontAscent(font.fill);
    Layout layout;
    std::vector<Piece> pieces;
    int columnWidth = 0;
    for (const std::vector<Uint32> &points : Pieces(utf8, vertical)) {
        Piece piece;
        piece.first = layout.glyphs.size();
        piece.bottom = TTF_FontHeight(font.fill);
        int pen = 0;
        for (Uint32 point : points) {
            // A glyph of another face stands on the line's baseline: its heights count from
            // this face's ascent.
            const int source = SourceOf(font, point);
            int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
            if (TTF_GlyphMetrics32(FaceAt(font, source).fill, point, &minX, &maxX, &minY, &maxY,
                                   &advance) != 0) {
                continue; // no glyph, not even the font's stand-in: nothing to draw
            }
            layout.glyphs.push_back({point, pen, 0, source});
            piece.left = std::min(piece.left, pen + minX);
            piece.right = std::max(piece.right, pen + maxX);
            piece.top = std::min(piece.top, ascent - maxY);
            piece.bottom = std::max(piece.bottom, ascent - minY);
            pen += advance;
        }
        piece.right = std::max(piece.right, pen);
        piece.count = layout.glyphs.size() - piece.first;
        if (piece.count > 0) {
            columnWidth = std::max(columnWidth, piece.right - piece.left);
            pieces.push_back(piece);
        }
    }
    if (pieces.empty()) {
        return layout;
    }
    // Each piece's ink box starts at the text's corner (the edge reaches out beyond it), the
    // pieces one line skip apart; a column's characters are centred on the widest.
    layout.left = layout.top = INT_MAX;
    layout.right = layout.bottom = INT_MIN;
    for (std::size_t row = 0; row < pieces.size(); ++row) {
        const Piece &piece = pieces[row];
        const int width = piece.right - piece.left;
        const int x = vertical ? (columnWidth - width) / 2 : 0;
        const int y = static_cast<int>(row) * font.lineSkip;
        for (std::size_t i = piece.first; i < piece.first + piece.count; ++i) {
            layout.glyphs[i].x += x - piece.left;
            layout.glyphs[i].y = y - piece.top;
        }
        layout.left = std::min(layout.left, x - font.edgeSize);
        layout.right = std::max(layout.right, x + width + font.edgeSize);
        layout.top = std::min(layout.top, y - font.edgeSize);
        layout.bottom = std::max(layout.bottom, y + piece.bottom - piece.top + font.edgeSize);
    }
    return layout;
}

bool TextRenderer::Render(LoadedFont &measure, LoadedFont &font, int scale, const std::string &utf8,
                          int colour, int edgeColour, bool vertical, TextTexture &out) {
    const Layout layout = LayOut(measure, utf8, vertical);
    if (layout.glyphs.empty()) {
        return true; // nothing to show (an empty text): an empty entry
    }
    // Text beyond the largest texture would be far off the screen: cut it there. The picture is
    // exactly the laid-out box, scale times finer: a finer face's ink never reaches out of it.
    const long long fullWidth = static_cast<long long>(layout.right - layout.left) * scale;
    const long long fullHeight = static_cast<long long>(layout.bottom - layout.top) * scale;
    const int width = static_cast<int>(std::min<long long>(fullWidth, maxTextureSide));
    const int height = static_cast<int>(std::min<long long>(fullHeight, maxTextureSide));
    SurfacePtr canvas = NewCanvas(width, height);
    if (!canvas) {
        return false;
    }
    // Every edge first, then every glyph over them, so that no letter's edge covers its
    // neighbour. A glyph of another face is lowered by the difference of the two faces' ascents,
    // so that it stands on the line's baseline.
    for (const bool edges : {true, false}) {
        for (const Layout::Glyph &glyph : layout.glyphs) {
            // The source as the face drawn here finds it: the same faces in the same order as
            // the measuring one's, looked for on the first glyph that needs them.
            LoadedFont &face = FaceAt(font, glyph.source > 0 ? SourceOf(font, glyph.point) : 0);
            TTF_Font *role = edges ? face.edge : face.fill;
            if (!role) {
                continue;
            }
            int originX = 0, originY = 0;
            if (!GlyphOrigin(role, glyph.point, originX, originY)) {
                continue;
            }
            const SDL_Color shade = ColourOf(edges ? edgeColour : colour);
            SurfacePtr picture = AsArgb(TTF_RenderGlyph32_Blended(role, glyph.point, shade));
            if (!picture) {
                continue; // a blank, or out of memory for this one glyph
            }
            if (!face.smooth) {
                Harden(picture.get());
            }
            const int lower = TTF_FontAscent(font.fill) - TTF_FontAscent(face.fill);
            BlendOver(picture.get(), canvas.get(), (glyph.x - layout.left) * scale - originX,
                      (glyph.y - layout.top) * scale - originY + lower);
        }
    }
    out.texture = SDL_CreateTextureFromSurface(renderer, canvas.get());
    if (!out.texture) {
        return false;
    }
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    out.width = canvas->w;
    out.height = canvas->h;
    out.offsetX = layout.left;
    out.offsetY = layout.top;
    return true;
}

int TextRenderer::Width(int font, const std::string &text) {
    LoadedFont *loaded = FontOf(font);
    if (!loaded || text.empty()) {
        return 0;
    }
    const Layout layout = LayOut(*loaded, text, false);
    return layout.right - layout.left;
}

int TextRenderer::Draw(int font, int x, int y, const std::string &text, int colour, int edgeColour,
                       Uint8 opacity, bool vertical, int scale) {
    LoadedFont *loaded = FontOf(font);
    if (!loaded || !renderer) {
        return -1;
    }
    scale = std::max(scale, 1);
    UseScale(scale);
    LoadedFont *face = Finer(*loaded, scale);
    const int stretch = face ? 1 : scale;
    if (!face) {
        face = loaded; // the finer size would not open: the text's own, stretched
        scale = 1;
    }
    TextKey key{face, text, colour & 0xFFFFFF, loaded->edge ? (edgeColour & 0xFFFFFF) : 0,
                vertical};
    const TextTexture *entry = cache.Find(key);
    if (!entry) {
        TextTexture rendered;
        if (!Render(*loaded, *face, scale, text, key.colour, key.edgeColour, vertical, rendered)) {
            return 0; // out of memory for this one text: skip it this frame, try again later
        }
        entry = cache.Insert(key, rendered);
    }
    if (entry->texture) {
        SDL_SetTextureAlphaMod(entry->texture, opacity);
        const int pixels = cacheScale; // frame pixels per unit
        SDL_Rect target{(x + entry->offsetX) * pixels, (y + entry->offsetY) * pixels,
                        entry->width * stretch, entry->height * stretch};
        SDL_RenderCopy(renderer, entry->texture, nullptr, &target);
    }
    return 0;
}

} // namespace mirelock
