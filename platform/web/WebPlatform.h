#pragma once

// The real backend in a web page: the desktop backend running on emscripten's SDL2, OpenAL and
// file system, with what only a page has:
// - the canvas keeps the picture's own 640 x 480 pixels, and the page scales it to fit the
//   browser window (the browser's compositor scales on the GPU; the pointer is mapped back by
//   the canvas's displayed size),
// - a screenshot is offered to the player as a download under the desktop's file name,
// - a file the game writes (the sound load report) is shown on the browser's console.

#include "platform/sdl/Cp932Converter.h"
#include "platform/sdl/SdlPlatform.h"

namespace mirelock {

class WebPlatform : public SdlPlatform {
public:
    explicit WebPlatform(FramePacing pacing = FramePacing::Steady60) : SdlPlatform(pacing) {}

    // As SdlPlatform::Start, then the canvas set to the picture's size.
    int Start();

    bool WriteFile(const std::string &path, const std::string &bytes) override;
    int SaveScreenPng(int x1, int y1, int x2, int y2, const std::string &fileName) override;

private:
    Cp932Converter converter;
};

} // namespace mirelock
