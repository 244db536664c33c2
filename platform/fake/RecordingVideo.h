#pragma once

// Video that draws nothing and remembers everything: every drawing request of the frame being
// built and of the frame shown last (the typed DrawCommands the real video paints, made by the
// same rules), the fonts made, the pictures loaded and the screenshots asked for. Pictures are
// "loaded" by the real backend's checks of the file (PictureCheck::Whole) without decoding it, so a
// test resource set needs no real art, and a picture the game refuses is refused here too.

#include "platform/DrawCommand.h"
#include "platform/FileLayer.h"
#include "platform/VideoPart.h"

#include <map>
#include <string>
#include <vector>

namespace mirelock {

struct FakeFont {
    std::string face;
    int size = 0, thickness = 0, fontType = 0;
};

class RecordingVideo final : public VideoPart {
public:
    // The width TextWidth gives each CP932 byte of a text (each accented Latin letter CP932 lacks).
    static constexpr int kGlyphWidthPerByte = 12;

    explicit RecordingVideo(const FileLayer &files) : files(files) {}

    void SetScreenshotResult(int result) { screenshotResult = result; }

    std::vector<DrawCommand> draws;     // since the last Present
    std::vector<DrawCommand> lastFrame; // the requests of the last presented frame
    std::vector<std::string> screenshots;
    std::map<int, FakeFont> fonts;
    Language textLanguage = Language::Japanese; // as the game last set it
    std::map<int, std::string> imagePaths;      // handle to file
    int presents = 0;

    // The file a picture handle was loaded from, "#n" added for frame n of a divided picture
    // ("resource/image/glass0.png#2"); "" for a handle that was never loaded.
    std::string ImagePath(int image) const;
    // The file of the picture a request draws (placed or turned); "" for shapes and texts.
    std::string ImagePath(const DrawCommand &command) const;

    // The requests of one kind (ImageDraw, TextDraw, BoxDraw, ...) in the last frame, in the
    // order they were made; with part, only the pictures whose file and the texts that
    // contain it.
    template <typename Shape> std::vector<Shape> FindDraws(const std::string &part = "") const {
        return Select<Shape>(lastFrame, part);
    }
    // The same among the requests made since the last Present.
    template <typename Shape> std::vector<Shape> FindPending(const std::string &part = "") const {
        return Select<Shape>(draws, part);
    }

    void Present() override;
    void ClientSize(int &width, int &height) override { width = 640, height = 480; }
    int LoadImage(const std::string &path) override;
    void ImageSize(int image, int &width, int &height) override;
    int LoadDividedImage(const std::string &path, int count, int columns, int rows, int frameWidth,
                         int frameHeight, int *handles) override;
    void DeleteImage(int image) override { images.erase(image); }
    int Colour(int red, int green, int blue) override;
    void SetBlendMode(BlendMode mode, int parameter) override;
    int DrawImage(int x, int y, int image, Transparency transparent) override;
    int DrawImageRotated(int x, int y, double scale, double angle, int image,
                         Transparency transparent, Mirror mirror) override;
    int DrawBox(int x1, int y1, int x2, int y2, int colour, Fill fill) override;
    int DrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour,
                     Fill fill) override;
    int DrawLine(int x1, int y1, int x2, int y2, int colour, int thickness) override;
    int DrawCircle(int x, int y, int radius, int colour, Fill fill) override;
    int CreateFont(const std::string &face, int size, int thickness, int fontType, int charSet,
                   int edgeSize, FontStyle italic, int handleNumber) override;
    int DrawString(int x, int y, const std::string &text, int colour, int edgeColour) override;
    int DrawStringWithFont(int x, int y, const std::string &text, int colour, int font,
                           int edgeColour, TextDirection vertical) override;
    int TextWidth(const std::string &text, int font) override;
    void SetTextLanguage(Language language) override { textLanguage = language; }
    int SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName,
                      ExistingFile existing) override;

private:
    struct FakeImage {
        int width = 0, height = 0;
        std::string path;
    };
    template <typename Shape>
    std::vector<Shape> Select(const std::vector<DrawCommand> &commands,
                              const std::string &part) const {
        std::vector<Shape> found;
        for (const DrawCommand &command : commands) {
            const Shape *shape = std::get_if<Shape>(&command.shape);
            if (shape && (part.empty() || Mentions(*shape, part))) {
                found.push_back(*shape);
            }
        }
        return found;
    }
    template <typename Shape> bool Mentions(const Shape &shape, const std::string &part) const {
        if constexpr (requires { shape.text; }) {
            return shape.text.find(part) != std::string::npos;
        } else if constexpr (requires { shape.image; }) {
            return ImagePath(shape.image).find(part) != std::string::npos;
        } else {
            return false;
        }
    }

    const FileLayer &files;
    BlendState blend;
    int screenshotResult = 0;
    std::map<int, FakeImage> images;
    int nextImage = 1;
    int nextFont = 1;
};

// Writes a file that the recording video reads as a PNG of the given size (whole chunks with
// their checksums; the image data is not a picture of that size).
void WriteFakePng(const std::string &path, int width, int height);

} // namespace mirelock
