#pragma once

// Video without a screen: the surface keeps its size, colours are still computed, and every
// load and draw fails the way a missing picture or font does (-1, nothing drawn). What a
// backend answers before its window is open or after it is gone.

#include "platform/VideoPart.h"

namespace mirelock {

class NullVideo final : public VideoPart {
public:
    void Present() override {}
    void ClientSize(int &width, int &height) override { width = 640, height = 480; }

    int LoadImage(const std::string &) override { return -1; }
    void ImageSize(int, int &, int &) override {}
    int LoadDividedImage(const std::string &, int count, int, int, int, int,
                         int *handles) override {
        for (int i = 0; handles && i < count; ++i) {
            handles[i] = -1;
        }
        return -1;
    }
    void DeleteImage(int) override {}

    int Colour(int red, int green, int blue) override { return ClampedColour(red, green, blue); }
    void SetBlendMode(BlendMode, int) override {}
    int DrawImage(int, int, int, Transparency) override { return -1; }
    int DrawImageRotated(int, int, double, double, int, Transparency, Mirror) override {
        return -1;
    }
    int DrawBox(int, int, int, int, int, Fill) override { return -1; }
    int DrawTriangle(int, int, int, int, int, int, int, Fill) override { return -1; }
    int DrawLine(int, int, int, int, int, int) override { return -1; }
    int DrawCircle(int, int, int, int, Fill) override { return -1; }

    int CreateFont(const std::string &, int, int, int, int, int, FontStyle, int) override {
        return -1;
    }
    int DrawString(int, int, const std::string &, int, int) override { return -1; }
    int DrawStringWithFont(int, int, const std::string &, int, int, int, TextDirection) override {
        return -1;
    }
    int TextWidth(const std::string &, int) override { return 0; }
    void SetTextLanguage(Language) override {}

    int SaveScreenPng(int, int, int, int, const std::string &, ExistingFile) override { return -1; }
};

} // namespace mirelock
