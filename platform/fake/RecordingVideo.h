#pragma once

// Video that draws nothing and remembers everything: every drawing request of the frame being
// built and of the frame shown last, the fonts made, the pictures loaded and the screenshots
// asked for. Pictures are "loaded" by the real backend's checks of the file (PngCheck::Whole)
// without decoding it, so a test resource set needs no real art, and a picture the game
// refuses is refused here too.

#include "platform/FileLayer.h"
#include "platform/VideoPart.h"

#include <map>
#include <string>
#include <vector>

namespace mirelock {

// One drawing request. Fields that an operation does not use stay 0 / empty.
struct DrawCall {
    std::string op; // "image", "rotated", "box", "triangle", "line", "circle", "string", "text"
    int x = 0, y = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    int image = 0;
    double scale = 0.0, angle = 0.0;
    int transparent = 0, mirror = 0;
    int colour = 0, edgeColour = 0, fill = 0, thickness = 0, radius = 0;
    int font = 0;
    std::string text; // CP932
    BlendMode blend = BlendMode::None;
    int blendParameter = 0;
    int result = 0;
    std::string imagePath; // the file the image handle was loaded from ("" for none)
};

struct FakeFont {
    std::string face;
    int size = 0, thickness = 0, fontType = 0;
};

class RecordingVideo final : public VideoPart {
public:
    // The width TextWidth gives each byte of a text.
    static constexpr int kGlyphWidthPerByte = 12;

    explicit RecordingVideo(const FileLayer &files) : files(files) {}

    void SetScreenshotResult(int result) { screenshotResult = result; }

    std::vector<DrawCall> draws;     // since the last Present
    std::vector<DrawCall> lastFrame; // draws of the last presented frame
    std::vector<std::string> screenshots;
    std::map<int, FakeFont> fonts;
    std::map<int, std::string> imagePaths; // handle to file
    int presents = 0;

    // Draw calls of the last frame whose op and (optionally) image file or text match.
    std::vector<DrawCall> FindDraws(const std::string &op, const std::string &pathPart = "") const;

    void Present() override;
    void ClientSize(int &width, int &height) override { width = 640, height = 480; }
    int LoadImage(const std::string &path) override;
    void ImageSize(int image, int &width, int &height) override;
    int LoadDividedImage(const std::string &path, int count, int columns, int rows, int frameWidth,
                         int frameHeight, int *handles) override;
    void DeleteImage(int image) override { images.erase(image); }
    int Colour(int red, int green, int blue) override;
    void SetBlendMode(BlendMode mode, int parameter) override;
    int DrawImage(int x, int y, int image, int transparent) override;
    int DrawImageRotated(int x, int y, double scale, double angle, int image, int transparent,
                         int mirror) override;
    int DrawBox(int x1, int y1, int x2, int y2, int colour, int fill) override;
    int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour, int fill) override;
    int DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) override;
    int DrawCircle(int x, int y, int radius, int colour, int fill) override;
    int CreateFont(const std::string &face, int size, int thickness, int fontType, int charSet,
                   int edgeSize, int italic, int handleNumber) override;
    int DrawString(int x, int y, const std::string &text, int colour, int edgeColour) override;
    int DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                           int edgeColour, int vertical) override;
    int TextWidth(const std::string &text, int font) override;
    int SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName) override;

private:
    struct FakeImage {
        int width = 0, height = 0;
        std::string path;
    };
    DrawCall Record(const std::string &op) const;
    // Records a picture request; fails like the real backend for a handle that is not loaded.
    int RecordImage(DrawCall call);

    const FileLayer &files;
    BlendMode blend = BlendMode::None;
    int blendParameter = 0;
    int screenshotResult = 0;
    std::map<int, FakeImage> images;
    int nextImage = 1;
    int nextFont = 1;
};

// Writes a file that the recording video reads as a PNG of the given size (whole chunks with
// their checksums; the image data is not a picture of that size).
void WriteFakePng(const std::string &path, int width, int height);

} // namespace mirelock
