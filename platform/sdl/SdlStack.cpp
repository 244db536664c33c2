/*
 * Owns the SDL-based parts a backend is built from, and starts and releases them in a fixed order.
 * StartSdl and StopSdl can be called on their own, so a backend can retry a display that refused
 * it. Open starts SDL if needed, then SDL_ttf and SDL_image, the window, the picture, shape and
 * text renderers, the video, the audio and the input. Open does not undo anything when it fails;
 * Close releases whatever exists, textures before the renderer, and the destructor runs it.
 */
#include "platform/sdl/SdlStack.h"

#include "platform/sdl/DecodedAudio.h"
#include "platform/sdl/ImageStore.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/ShapeRenderer.h"
#include "platform/sdl/SoundOutput.h"
#include "platform/sdl/TaskQueue.h"
#include "platform/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

namespace mirelock {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS;
} // namespace

SdlStack::SdlStack(Pieces pieces) : pieces(std::move(pieces)) {}

SdlStack::~SdlStack() {
    Close();
}

bool SdlStack::StartSdl() {
    // Repeat calls do nothing once SDL is up; a failed start leaves sdlStarted false, so the next
    // call tries again.
    if (!sdlStarted) {
        sdlStarted = SDL_Init(kSubsystems) == 0;
    }
    return sdlStarted;
}

void SdlStack::StopSdl() {
    if (sdlStarted) {
        // Only this stack's subsystems are quit here; SDL_Quit is left to Close.
        SDL_QuitSubSystem(kSubsystems);
        sdlStarted = false;
    }
}

std::unique_ptr<TaskQueue> SdlStack::Queue() const {
    // Called once for the picture store and once for the audio, so each gets a separate queue from
    // the factory; with no factory both get null.
    return pieces.queues ? pieces.queues() : nullptr;
}

bool SdlStack::Open(StartOptions options, const std::function<void(SdlWindow &)> &windowOpened) {
    if (!StartSdl()) {
        return false;
    }
    // Initialised at most once per stack, so the single TTF_Quit in Close balances it even after a
    // second Open.
    if (!ttfStarted) {
        if (TTF_Init() != 0) {
            return false;
        }
        ttfStarted = true;
    }
    IMG_Init(IMG_INIT_PNG); // the decoder also loads on demand: the result is advisory

    // Copied out before options is moved into the window.
    const bool muted = options.muted;
    const Look look = options.look;
    mutedChanged = std::move(options.mutedChanged);
    lookChanged = std::move(options.lookChanged);
    window = std::make_unique<SdlWindow>(pieces.pacing, pieces.fullscreenProbe, pieces.gpuProbe);
    if (!window->Open(std::move(options))) {
        std::fprintf(stderr, "MIRELOCK cannot open its window: %s\n", SDL_GetError());
        return false;
    }
    if (windowOpened) {
        windowOpened(*window);
    }
    SDL_Renderer *renderer = window->Renderer();
    images = std::make_unique<ImageStore>(renderer, Queue(), pieces.pictureDecoders);
    shapes = std::make_unique<ShapeRenderer>(renderer);
    texts = std::make_unique<TextRenderer>(renderer, pieces.fonts);
    video = std::make_unique<SdlVideo>(
        SdlVideo::Tools{*window, *images, *shapes, *texts, pieces.pacing, pieces.files},
        pieces.redraw);
    // Set before Open so that the frame's first scale is chosen for this look.
    video->SetLook(look);
    if (!video->Open()) {
        return false;
    }
    // With no soundOutput factory, the audio is given a null output.
    audio = std::make_unique<DecodedAudio>(
        pieces.files, pieces.soundOutput ? pieces.soundOutput() : nullptr, Queue());
    audio->SetMuted(muted);
    input = std::make_unique<SdlInput>(
        *window, SdlInput::Hooks{.muteToggled =
                                     [this] {
                                         audio->SetMuted(!audio->Muted());
                                         if (mutedChanged) {
                                             mutedChanged(audio->Muted());
                                         }
                                     },
                                 .lookToggled =
                                     [this] {
                                         // Sharp goes to Classic and any other look to Sharp; the
                                         // listener is told the look now in use.
                                         const Look next = video->CurrentLook() == Look::Sharp
                                                               ? Look::Classic
                                                               : Look::Sharp;
                                         video->SetLook(next);
                                         if (lookChanged) {
                                             lookChanged(next);
                                         }
                                     },
                                 .paused = [this](bool paused) { audio->Pause(paused); }});
    return true;
}

// Works whether Open finished, failed part way or never ran: each reset and each flag check skips
// whatever was not made.
void SdlStack::Close() {
    // Everything that holds textures goes before the renderer.
    input.reset();
    audio.reset();
    video.reset();
    texts.reset();
    shapes.reset();
    images.reset();
    window.reset();
    if (ttfStarted) {
        TTF_Quit(); // counted: another backend (a tool, a test) may still use it
        ttfStarted = false;
    }
    if (sdlStarted) {
        SDL_QuitSubSystem(kSubsystems);
        // SDL_image and SDL are quit only when no subsystem of any user is still running.
        if (SDL_WasInit(0) == 0) {
            IMG_Quit();
            SDL_Quit();
        }
        sdlStarted = false;
    }
}

} // namespace mirelock
