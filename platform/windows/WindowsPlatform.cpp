#include "platform/windows/WindowsPlatform.h"

#include "platform/QuitRequest.h"
#include "platform/sdl/DecodedAudio.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/windows/WindowsGpuProbe.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace mirelock {

namespace {

// The box the player sees when the game cannot start or go on; stderr too, for a console.
void Tell(SDL_Window *over, const std::string &textUtf8) {
    std::fprintf(stderr, "%s\n", textUtf8.c_str());
    std::fflush(stderr);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "MIRELOCK", textUtf8.c_str(), over);
}

} // namespace

// Windows hears the game through SDL's own audio (there is no OpenAL there). It draws through
// Direct3D or OpenGL wherever there is a graphics processor for them (WindowsGpuProbe), SDL
// trying them in its own order, Direct3D first; where none opens, or the OpenGL is a rasteriser
// on the processor, the window draws with SDL's software renderer.
WindowsPlatform::WindowsPlatform()
    : stack({.fonts = fonts,
             .pacing = pacing,
             .files = files,
             .redraw = Redraw::OnlyChanges,
             .queues = {},
             .pictureDecoders = {},
             .soundOutput = [] { return std::make_unique<SdlAudioOutput>(); },
             .gpuProbe = &WindowsGpuProbe::HasGpu}) {
    Assemble({&files, &nullInput, &nullVideo, &nullAudio, &clock, &dice});
}

WindowsPlatform::~WindowsPlatform() {
    Shutdown();
}

int WindowsPlatform::Start(StartOptions options) {
    if (stack.Video()) {
        return 0;
    }
    // Alt+Tab away from full screen must not minimise the game, and the game keeps running
    // (music, fades) while another window has the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "MIRELOCK");
    if (!stack.StartSdl()) {
        Tell(nullptr, std::string("MIRELOCK cannot start SDL: ") + SDL_GetError());
        Shutdown();
        return -1;
    }
    if (!stack.Open(std::move(options))) {
        Tell(nullptr, std::string("MIRELOCK cannot open its window: ") + SDL_GetError());
        Shutdown();
        return -1;
    }
    Assemble({nullptr, stack.Input(), stack.Video(), stack.Audio(), nullptr, nullptr});
    return 0;
}

void WindowsPlatform::Shutdown() {
    Assemble({nullptr, &nullInput, &nullVideo, &nullAudio, nullptr, nullptr});
    stack.Close();
}

const char *WindowsPlatform::RendererName() const {
    return stack.Window() ? stack.Window()->RendererName() : "";
}

void WindowsPlatform::FatalError(const std::string &message) {
    // A quit asked already (the console closing) ends the game as the player asked: no box.
    const bool quitAsked = QuitRequest::Asked();
    if (!quitAsked) {
        SDL_Window *shownOver = stack.Window() ? stack.Window()->Window() : nullptr;
        if (shownOver) {
            SDL_SetWindowFullscreen(shownOver, 0); // a full-screen game would hide the box
        }
        Tell(shownOver, message);
    }
    Shutdown();
    std::exit(quitAsked ? 0 : 1);
}

} // namespace mirelock
