#pragma once

// The generated pictures as the asset checks see them: the image lists the build writes, each
// picture loaded whole in RGBA32 with its frame grid, and a fixture that loads a picture the
// first time a test asks for it.

#include <SDL.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#ifndef MIRELOCK_RESOURCE_ROOT
#error "MIRELOCK_RESOURCE_ROOT must name the build directory that holds resource/"
#endif

namespace mirelock::test {

inline const std::string kRoot = MIRELOCK_RESOURCE_ROOT;

struct Row {
    std::string field; // name field as written
    std::string name;
    std::string path;
    int columns = 1;
    int rows = 1;
};

// One loaded picture in RGBA32 with its frame grid.
struct Picture {
    int width = 0;
    int height = 0;
    int columns = 1;
    int rows = 1;
    std::vector<Uint8> rgba;

    int FrameWidth() const { return width / columns; }
    int FrameHeight() const { return height / rows; }
    int Frames() const { return columns * rows; }
    const Uint8 *Pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
    // Pixel (x, y) of frame f, frames counted row by row from the top left.
    const Uint8 *FramePixel(int f, int x, int y) const {
        return Pixel((f % columns) * FrameWidth() + x, (f / columns) * FrameHeight() + y);
    }
    // Rows of frame f that hold a visible pixel: first and last, -1 when the frame is empty.
    std::pair<int, int> VisibleRows(int f) const {
        int first = -1, last = -1;
        for (int y = 0; y < FrameHeight(); ++y)
            for (int x = 0; x < FrameWidth(); ++x) {
                if (FramePixel(f, x, y)[3] > 16) {
                    if (first < 0)
                        first = y;
                    last = y;
                }
            }
        return {first, last};
    }
    // Visible pixels of pure white, the colour the game treats as transparent.
    size_t PureWhitePixels() const {
        size_t white = 0;
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i + 3] > 0 && rgba[i] == 255 && rgba[i + 1] == 255 && rgba[i + 2] == 255)
                ++white;
        return white;
    }
    double MeanAlpha() const {
        double sum = 0;
        for (size_t i = 3; i < rgba.size(); i += 4)
            sum += rgba[i];
        return sum / (rgba.size() / 4);
    }
};

std::string ReadBytes(const std::string &path);
// The list as the game reads it: CR LF lines, tab-separated fields, "[columns,rows]" prefixes.
std::vector<Row> ReadImageList(const std::string &list = "image.txt");
// The picture a row names, null when it does not load.
std::unique_ptr<Picture> LoadPicture(const Row &row);
// Every image list the build writes: image.txt and each language's image-<code>.txt.
std::vector<std::string> ImageLists();
// The row of the same picture drawn at the finer scale k: DIR/NAME.png becomes DIR/kx/NAME.png,
// the path the game derives from the listed one.
Row AtScale(const Row &row, int k);

// Reads the list once; loads each picture the first time a test asks for it (every test runs
// in its own process, so most load only the few pictures they check).
class GeneratedArt : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // The picture listed under name (the first row of that name), empty when it is not listed
    // or does not load.
    static const Picture &Get(const std::string &name);

    static std::vector<Row> *rows;
    static std::map<std::string, std::unique_ptr<Picture>> *pictures;
};

} // namespace mirelock::test
