#include "system/ImageEntry.h"

#include "platform/Platform.h"

#include <cctype>
#include <climits>

namespace mirelock {

namespace {

// Decimal reading in the manner of atoi: leading blanks, an optional sign, then digits up to
// the first non-digit; no digits give 0. Saturates instead of overflowing.
int ReadInt(const std::string &text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        value = value * 10 + (text[i] - '0');
        if (value > INT_MAX) {
            value = INT_MAX;
        }
        ++i;
    }
    return static_cast<int>(negative ? -value : value);
}

// Sheets larger than this many frames are treated as a single picture: no list of ours comes
// close, and a mistyped grid must not allocate millions of handles.
constexpr long long kMaxFrames = 4096;

} // namespace

GridPrefix ParseGridPrefix(const std::string &nameField) {
    GridPrefix grid;
    std::size_t open = nameField.find('[');
    std::size_t close = nameField.find(']');
    if (open == std::string::npos || close == std::string::npos || close <= open + 1) {
        return grid;
    }
    std::string inside = nameField.substr(open + 1, close - open - 1);
    std::size_t comma = inside.find(',');
    if (comma == std::string::npos) {
        return grid;
    }
    grid.valid = true;
    grid.columns = ReadInt(inside.substr(0, comma));
    grid.rows = ReadInt(inside.substr(comma + 1));
    return grid;
}

std::string NameFromField(const std::string &nameField) {
    std::size_t close = nameField.find(']');
    return close == std::string::npos ? nameField : nameField.substr(close + 1);
}

ImageEntry::ImageEntry(Platform &platform, const std::string &nameField, const std::string &path)
    : nameField(nameField), path(path) {
    GridPrefix grid = ParseGridPrefix(nameField);
    if (grid.valid && grid.columns >= 1 && grid.rows >= 1 &&
        static_cast<long long>(grid.columns) * grid.rows <= kMaxFrames) {
        kind = "div";
        columns = grid.columns;
        rows = grid.rows;
    }
    frameCount = columns * rows;

    if (kind == "normal") {
        int handle = platform.LoadImage(path);
        platform.ImageSize(handle, frameWidth, frameHeight);
        handles.push_back(handle);
        return;
    }

    // A sheet: read the whole picture once for its size, then cut it into frames.
    int whole = platform.LoadImage(path);
    int width = 0;
    int height = 0;
    platform.ImageSize(whole, width, height);
    frameWidth = width / columns;
    frameHeight = height / rows;
    handles.assign(frameCount, -1);
    platform.LoadDividedImage(path, frameCount, columns, rows, frameWidth, frameHeight,
                              handles.data());
    if (whole != -1) {
        platform.DeleteImage(whole);
    }
}

} // namespace mirelock
