#pragma once

// The real machine under the game in a web page: the SDL parts every backend shares (SdlStack;
// DecodedAudio heard through emscripten's OpenAL), the system clock and dice and the shared
// FileLayer, with the page's own pieces: the bundled font (PageFont), CP932 through the browser's
// decoder (BrowserTextConverter), decoding between animation frames (FrameGapQueue; the pictures
// a slice at a time, SlicedWebpDecoder), and no pacing of its own (the page's entry runs frames
// on the browser's animation frames). Until Start (and after Shutdown) null parts stand in.
//
// Beyond the desktop: the canvas keeps the picture's own 640 x 480 pixels and the page scales
// it to the window (the pointer is mapped back by the canvas's displayed size); a screenshot is
// offered to the player as a download under the desktop's file name; a file the game writes
// (the sound load report) is shown on the browser's console.

#include "platform/FileLayer.h"
#include "platform/ModularPlatform.h"
#include "platform/null/NullAudio.h"
#include "platform/null/NullInput.h"
#include "platform/null/NullVideo.h"
#include "platform/sdl/NoPacing.h"
#include "platform/sdl/SdlStack.h"
#include "platform/sdl/StartOptions.h"
#include "platform/sdl/SystemClock.h"
#include "platform/sdl/SystemRandom.h"
#include "platform/web/BrowserTextConverter.h"
#include "platform/web/PageFont.h"

#include <memory>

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
    BrowserTextConverter converter;
    PageFont fonts;
    SdlStack stack;
};

} // namespace mirelock
