#pragma once

// The real machine under the game in a web page: the SDL parts every backend shares (SdlStack;
// DecodedAudio heard through emscripten's OpenAL), the system clock and dice and the shared
// FileLayer, with the page's own pieces: the faces it carries in /fonts/ (BundledFonts), decoding
// between animation frames (FrameGapQueue; the pictures a slice at a time, SlicedWebpDecoder), and
// no pacing of its own (the page's entry runs frames on the browser's animation frames). Until
// Start (and after Shutdown) null parts stand in.
//
// Beyond the desktop: the page sizes the canvas on the screen and gives it as many pixels as the
// screen has there (FitCanvas), so the sharp look draws at the device's own resolution; the
// finer pictures arrive after the title, written into the game's folders by the page
// (FinerPicturesArrived); a screenshot is offered to the player as a download under the desktop's
// file name; a file the game writes (the sound load report) is shown on the browser's console.

#include "platform/FileLayer.h"
#include "platform/ModularPlatform.h"
#include "platform/null/NullAudio.h"
#include "platform/null/NullInput.h"
#include "platform/null/NullVideo.h"
#include "platform/sdl/BundledFonts.h"
#include "platform/sdl/NoPacing.h"
#include "platform/sdl/SdlStack.h"
#include "platform/sdl/StartOptions.h"
#include "platform/sdl/SystemClock.h"
#include "platform/sdl/SystemRandom.h"

#include <memory>
#include <set>

namespace mirelock {

class WebPlatform final : public ModularPlatform {
public:
    WebPlatform();
    ~WebPlatform() override;
    WebPlatform(const WebPlatform &) = delete;
    WebPlatform &operator=(const WebPlatform &) = delete;

    // Opens the canvas and everything behind it, with the options' look and sound (the page
    // keeps the canvas's size and full screen). 0, or -1 when SDL cannot start.
    int Start(StartOptions options = {});
    // Releases pictures, fonts, sounds and SDL. Safe to call more than once.
    void Shutdown();

    // The canvas's pixels: the size its displayed box covers on the device, at most what the
    // finest frame fills (FrameScale::CapOutput). The window takes that size, and the whole
    // picture is shown again: SDL's own handler of the browser's resize sets the canvas's size
    // once more, to the same, and that clears it. Nothing before Start.
    void FitCanvas(int width, int height);
    // The next frame the game presents is not drawn: a later one in the same browser frame
    // covers it (see SdlVideo::DropNextFrame).
    void DropNextFrame();
    // The frame's pixels per game unit the canvas and the look call for, whose pictures the
    // page is to fetch (1 before Start). The frames to come are drawn at the finest scale up to
    // that whose pictures are here: until then the frame is drawn coarser and stretched once,
    // not drawn finer from pictures each stretched on their own.
    int FitFrameScale();
    // The pictures for scale k have been written into the game's folders: frames may be drawn
    // at k, and pictures drawn stretched from coarser files look for theirs again.
    void FinerPicturesArrived(int k);

    bool WriteFile(const std::string &path, const std::string &bytes) override;
    // The browser's alert, the console, then the program ends with exit code 1.
    [[noreturn]] void FatalError(const std::string &message) override;

private:
    FileLayer files;
    NullInput nullInput;
    NullVideo nullVideo;
    NullAudio nullAudio;
    SystemClock clock;
    SystemRandom dice;
    NoPacing pacing;
    BundledFonts fonts{"/fonts/"};
    SdlStack stack;
    std::set<int> scalesHere{1}; // the scales whose pictures are in the game's folders
};

} // namespace mirelock
