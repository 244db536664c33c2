/*
 * Builds the picture data the asset tests check. ReadImageList splits a list file into Rows,
 * LoadPicture turns one Row into an RGBA32 Picture with that row's frame grid, and
 * GeneratedArt::Get keeps one Picture per name for the whole suite. SetUpTestSuite must run before
 * Get, because Get reads the shared rows and pictures it creates.
 */
#include "GeneratedArt.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mirelock::test {

std::string ReadBytes(const std::string &path) {
    // A file that does not open yields an empty string, which the list tests catch with their
    // emptiness checks.
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::vector<Row> ReadImageList(const std::string &list) {
    std::vector<Row> rows;
    const std::string text = ReadBytes(kRoot + "/resource/config/" + list);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find("\r\n", start);
        // A last line without CR LF still counts; start then passes the end and the loop stops.
        if (end == std::string::npos)
            end = text.size();
        std::vector<std::string> fields;
        std::stringstream line(text.substr(start, end - start));
        // Empty fields are dropped, so runs of tabs act as one separator.
        for (std::string field; std::getline(line, field, '\t');)
            if (!field.empty())
                fields.push_back(field);
        start = end + 2;
        // Blank lines and lines with a name but no path are skipped.
        if (fields.size() < 2)
            continue;
        Row row;
        row.field = fields[0];
        row.path = fields[1];
        // Example: "[5,1]answer1" gives name "answer1", columns 5, rows 1; a field without
        // brackets keeps the 1 x 1 grid.
        const size_t close = row.field.find(']');
        row.name = close == std::string::npos ? row.field : row.field.substr(close + 1);
        const size_t open = row.field.find('[');
        if (open == 0 && close != std::string::npos) {
            const std::string grid = row.field.substr(1, close - 1);
            const size_t comma = grid.find(',');
            if (comma != std::string::npos) {
                row.columns = std::atoi(grid.substr(0, comma).c_str());
                row.rows = std::atoi(grid.substr(comma + 1).c_str());
            }
        }
        rows.push_back(row);
    }
    return rows;
}

std::unique_ptr<Picture> LoadPicture(const Row &row) {
    SDL_Surface *loaded = IMG_Load((kRoot + "/" + row.path).c_str());
    if (!loaded)
        return nullptr;
    // Converting first fixes the byte order to R, G, B, A whatever format the file holds.
    SDL_Surface *converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted)
        return nullptr;
    auto picture = std::make_unique<Picture>();
    picture->width = converted->w;
    picture->height = converted->h;
    picture->columns = row.columns;
    picture->rows = row.rows;
    picture->rgba.resize(static_cast<size_t>(converted->w) * converted->h * 4);
    SDL_LockSurface(converted);
    for (int y = 0; y < converted->h; ++y) {
        // Copying row by row skips any padding where the pitch exceeds width times four.
        const Uint8 *line = static_cast<const Uint8 *>(converted->pixels) + y * converted->pitch;
        std::copy(line, line + converted->w * 4,
                  &picture->rgba[static_cast<size_t>(y) * converted->w * 4]);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return picture;
}

std::vector<std::string> ImageLists() {
    std::vector<std::string> lists;
    for (const auto &entry : std::filesystem::directory_iterator(kRoot + "/resource/config")) {
        const std::string name = entry.path().filename().string();
        if (name == "image.txt" || (name.starts_with("image-") && name.ends_with(".txt")))
            lists.push_back(name);
    }
    std::sort(lists.begin(), lists.end());
    return lists;
}

Row AtScale(const Row &row, int k) {
    Row scaled = row;
    // npos plus one wraps to 0. Example: "resource/image/en/door.png" at k 2 becomes
    // "resource/image/en/2x/door.png".
    const size_t slash = row.path.rfind('/') + 1; // 0 for a path without a folder
    scaled.path.insert(slash, std::to_string(k) + "x/");
    return scaled;
}

void GeneratedArt::SetUpTestSuite() {
    IMG_Init(IMG_INIT_PNG);
    rows = new std::vector<Row>(ReadImageList());
    pictures = new std::map<std::string, std::unique_ptr<Picture>>();
}

void GeneratedArt::TearDownTestSuite() {
    delete pictures;
    delete rows;
    pictures = nullptr;
    rows = nullptr;
    IMG_Quit();
}

const Picture &GeneratedArt::Get(const std::string &name) {
    static const Picture empty;
    auto found = pictures->find(name);
    if (found == pictures->end()) {
        std::unique_ptr<Picture> loaded;
        for (const Row &row : *rows) {
            if (row.name == name) {
                loaded = LoadPicture(row);
                break;
            }
        }
        // A name that is not listed or fails to load is stored as null, so it is tried once and
        // later calls return the empty Picture, whose width is 0.
        found = pictures->emplace(name, std::move(loaded)).first;
    }
    return found->second ? *found->second : empty;
}

std::vector<Row> *GeneratedArt::rows = nullptr;
std::map<std::string, std::unique_ptr<Picture>> *GeneratedArt::pictures = nullptr;

} // namespace mirelock::test
