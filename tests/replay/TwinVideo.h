#pragma once

// Two real videos fed the very same requests, frame by frame, for the tests that compare two
// ways of drawing one play: the game's incremental redraw against a full redraw, or the finer
// frame against the 640 x 480 one. Where the two videos share their picture and font stores a
// picture or font is loaded once, through the first; where each has stores of its own it is
// loaded into both, and the handles must agree.

#include "platform/VideoPart.h"
#include "tools/replay/ReplayScript.h"

#include <functional>
#include <string>
#include <vector>

namespace mirelock {

class LinuxPlatform;
class SdlVideo;

class TwinVideo final : public VideoPart {
public:
    struct Hooks {
        std::function<void()> betweenPresents{}; // the first video has shown the frame
        std::function<void()> afterPresents{};   // both have
    };

    TwinVideo(SdlVideo &first, SdlVideo &second, bool sharedStores, Hooks hooks);

    // Handles the two videos' stores gave differently (never with shared stores).
    int handleMismatches = 0;

    void Present() override;
    void ClientSize(int &width, int &height) override;
    int LoadImage(const std::string &path) override;
    void ImageSize(int image, int &width, int &height) override;
    int LoadDividedImage(const std::string &path, int count, int columns, int rows, int frameWidth,
                         int frameHeight, int *handles) override;
    void DeleteImage(int image) override;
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
    void SetTextLanguage(Language language) override;
    // Screenshots of a script are not written: only the pictures are compared.
    int SaveScreenPng(int, int, int, int, const std::string &, ExistingFile) override { return 0; }

private:
    int Same(int a, int b);

    SdlVideo &first;
    SdlVideo &second;
    bool shared;
    Hooks hooks;
};

// The script of replays/NAME.txt; fails the current test when it cannot be read.
std::vector<ReplayCommand> ReplayScriptNamed(const std::string &name);
// Every script's name in replays/.
std::vector<std::string> ReplayScriptNames();
// A test's name for a play at a scale: "true_end_x2".
std::string ReplayCaseName(const std::string &script, int scale);
// Plays the commands on the backend with `video` standing in for its video, the input scripted
// and the clock and dice fixed. False with a message when the play could not be carried out.
bool PlayOn(LinuxPlatform &backend, VideoPart &video, const std::vector<ReplayCommand> &commands,
            std::string &error);

} // namespace mirelock
