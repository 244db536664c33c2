#pragma once

// The video role of a backend: everything that ends up on the 640 x 480 picture. Owns the
// pictures, the fonts, the drawing requests of the frame being built, showing the frame and
// the screenshots cut from it. The real part draws with SDL's renderer; the recording part
// keeps every request for the tests to read.

#include "platform/Platform.h"

#include <algorithm>
#include <string>

namespace mirelock {

// The colour value of an RGB triple, each channel clamped to 0..255.
inline int ClampedColour(int red, int green, int blue) {
    return (std::clamp(red, 0, 255) << 16) | (std::clamp(green, 0, 255) << 8) |
           std::clamp(blue, 0, 255);
}

class VideoPart {
public:
    virtual ~VideoPart() = default;

    // The contracts are those of the same operations of Platform. Paths arrive as the game
    // gave them; a part that opens files resolves them through the shared FileLayer.
    virtual void Present() = 0;
    virtual void ClientSize(int &width, int &height) = 0;

    virtual int LoadImage(const std::string &path) = 0;
    virtual void ImageSize(int image, int &width, int &height) = 0;
    virtual int LoadDividedImage(const std::string &path, int count, int columns, int rows,
                                 int frameWidth, int frameHeight, int *handles) = 0;
    virtual void DeleteImage(int image) = 0;

    virtual int Colour(int red, int green, int blue) = 0;
    virtual void SetBlendMode(BlendMode mode, int parameter) = 0;
    virtual int DrawImage(int x, int y, int image, Transparency transparent) = 0;
    virtual int DrawImageRotated(int x, int y, double scale, double angle, int image,
                                 Transparency transparent, Mirror mirror) = 0;
    virtual int DrawBox(int x1, int y1, int x2, int y2, int colour, Fill fill) = 0;
    virtual int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour,
                             Fill fill) = 0;
    virtual int DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) = 0;
    virtual int DrawCircle(int x, int y, int radius, int colour, Fill fill) = 0;

    virtual int CreateFont(const std::string &face, int size, int thickness, int fontType,
                           int charSet, int edgeSize, FontStyle italic, int handleNumber) = 0;
    virtual int DrawString(int x, int y, const std::string &text, int colour, int edgeColour) = 0;
    virtual int DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                                   int edgeColour, TextDirection vertical) = 0;
    virtual int TextWidth(const std::string &text, int font) = 0;
    virtual void SetTextLanguage(Language language) = 0;

    virtual int SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName,
                              ExistingFile existing) = 0;
};

} // namespace mirelock
