/*
 * Brings up the SDL desktop backend in a fixed order and tears it down in reverse. The constructor
 * picks the frame pacing and hands Assemble the file layer, clock and dice along with placeholder
 * input, video and audio. Start initialises SDL, retrying a display that refuses it, then SDL_ttf
 * and SDL_image, opens the window, and builds the picture, shape and text renderers, the video on
 * them, the audio and the input. Only after all of these open does it pass the real input, video
 * and audio to Assemble. Shutdown puts the placeholders back before destroying anything, and
 * FatalError shows a box where a display exists and then ends the process.
 */
#include "platform/sdl/SdlPlatform.h"

#include "platform/sdl/Cp932Converter.h"
#include "platform/sdl/DisplayCheck.h"
#include "platform/sdl/DisplayLossGuard.h"
#include "platform/sdl/DisplayPacing.h"
#include "platform/sdl/ErrorBox.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/ImageStore.h"
#include "platform/sdl/NoPacing.h"
#include "platform/sdl/OpenAlAudio.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/ShapeRenderer.h"
#include "platform/sdl/TextRenderer.h"
#include "platform/sdl/WindowManagerProbe.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace mirelock {

namespace {
// The same mask goes to SDL_Init and to SDL_QuitSubSystem, so a retry or a shutdown undoes exactly
// what was started.
constexpr Uint32 kSubsystems = SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS;
} // namespace

SdlPlatform::SdlPlatform(FramePacing framePacing, Redraw redraw)
    : redraw(redraw), converter(std::make_unique<Cp932Converter>()),
      fonts(std::make_unique<FontLocator>()) {
    // Steady60 gets DisplayPacing; every other value gets NoPacing.
    if (framePacing == FramePacing::Steady60) {
        pacing = std::make_unique<DisplayPacing>();
    } else {
        pacing = std::make_unique<NoPacing>();
    }
    // Until Start succeeds, the game's input, video and audio calls reach the null placeholders
    // rather than parts that do not exist yet.
    Assemble({&files, &nullInput, &nullVideo, &nullAudio, &clock, &dice});
}

SdlPlatform::~SdlPlatform() {
    Shutdown();
}

int SdlPlatform::Start(StartOptions options) {
    // A second Start reports success without doing anything; started is set inside StartVideo as
    // soon as SDL_Init succeeds.
    if (started) {
        return 0;
    }
    HeapTuning::Configure();
    // Alt+Tab away from full screen must not minimise the game, and the game keeps running
    // (music, fades) while another window has the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "MIRELOCK");
    // A lost display connection ends the game at once, here and in the error box's process.
    DisplayLossGuard::Install();
    // An empty string means a usable display; anything else is the reason, which is printed before
    // everything is released.
    const std::string problem = StartVideo();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        Shutdown();
        return -1;
    }
    if (TTF_Init() != 0) {
        Shutdown();
        return -1;
    }
    ttfStarted = true;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); // decoders also load on demand: the result is advisory

    // The mute flag and the callback are taken out before options is moved into the window, after
    // which its contents can no longer be relied on.
    const bool muted = options.muted;
    mutedChanged = std::move(options.mutedChanged);
    window = std::make_unique<SdlWindow>(*pacing, WindowManagerProbe::HandlesFullscreen);
    if (!window->Open(std::move(options))) {
        std::fprintf(stderr, "MIRELOCK cannot open its window: %s\n", SDL_GetError());
        Shutdown();
        return -1;
    }
    SDL_Renderer *renderer = window->Renderer();
    images = std::make_unique<ImageStore>(renderer);
    shapes = std::make_unique<ShapeRenderer>(renderer);
    texts = std::make_unique<TextRenderer>(renderer, *converter, *fonts);
    video = std::make_unique<SdlVideo>(
        SdlVideo::Tools{*window, *images, *shapes, *texts, *pacing, files}, redraw);
    if (!video->Open()) {
        Shutdown();
        return -1;
    }
    video->SetAfterPresent([this] { heap.FrameShown(); });
    audio = std::make_unique<OpenAlAudio>();
    audio->SetMuted(muted);
    input = std::make_unique<SdlInput>(
        *window, SdlInput::Hooks{.muteToggled =
                                     [this] {
                                         // Flips the mute state and reports the new state, not the
                                         // old one, to whoever StartOptions named.
                                         audio->SetMuted(!audio->Muted());
                                         if (mutedChanged) {
                                             mutedChanged(audio->Muted());
                                         }
                                     },
                                 .paused = [this](bool paused) { audio->Pause(paused); }});
    // This runs only after every part has opened, so a failed Start leaves the placeholders in
    // Assemble.
    Assemble({nullptr, input.get(), video.get(), audio.get(), nullptr, nullptr});
    return 0;
}

std::string SdlPlatform::StartVideo() {
    DisplayFacts display;
    const char *requested = SDL_GetHint(SDL_HINT_VIDEODRIVER); // the hint, or the variable
    display.requestedDriver = requested ? requested : "";
    display.x11Display = SDL_getenv("DISPLAY") ? SDL_getenv("DISPLAY") : "";
    display.waylandDisplay = SDL_getenv("WAYLAND_DISPLAY") ? SDL_getenv("WAYLAND_DISPLAY") : "";
    // Each pass records what SDL reported into display and lets DisplayCheck decide: if kTries
    // were 3, a third refusal returns DisplayCheck's problem text whatever WorthAnotherTry says.
    for (int tries = 1;; ++tries) {
        // Cleared so that display.error holds only this attempt's message.
        SDL_ClearError();
        display.videoStarted = SDL_Init(kSubsystems) == 0;
        display.driverInUse.clear();
        if (display.videoStarted) {
            started = true; // from here on Shutdown releases whatever was opened
            display.driverInUse = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        }
        display.error = SDL_GetError();
        if (tries == DisplayCheck::kTries || !DisplayCheck::WorthAnotherTry(display)) {
            return DisplayCheck::Problem(display);
        }
        // Started on a driver that shows nothing: undone before the next try.
        if (started) {
            SDL_QuitSubSystem(kSubsystems);
            started = false;
        }
        SDL_Delay(DisplayCheck::kPauseMs);
    }
}

void SdlPlatform::Shutdown() {
    // The placeholders go back first, so nothing reached through Assemble can touch a part that is
    // being destroyed.
    Assemble({nullptr, &nullInput, &nullVideo, &nullAudio, nullptr, nullptr});
    // Everything that holds textures goes before the renderer.
    input.reset();
    audio.reset();
    video.reset();
    texts.reset();
    shapes.reset();
    images.reset();
    window.reset();
    if (ttfStarted) {
        TTF_Quit(); // counted: another SdlPlatform (a tool, a test) may still use it
        ttfStarted = false;
    }
    if (started) {
        SDL_QuitSubSystem(kSubsystems);
        // SDL_WasInit(0) is the mask of every subsystem still running; SDL_image and SDL itself
        // are quit only when it is zero, so another user of SDL keeps it.
        if (SDL_WasInit(0) == 0) {
            IMG_Quit();
            SDL_Quit();
        }
        started = false;
    }
}

SdlPlatform::Pieces SdlPlatform::VideoPieces() const {
    return Pieces{window.get(), images.get(), shapes.get(), texts.get(), video.get(), &files};
}

bool SdlPlatform::HasDisplay() const {
    // Before SDL starts, the driver can only be named by the SDL_VIDEODRIVER variable; after it
    // starts, SDL names the driver in use.
    const char *driver = started ? SDL_GetCurrentVideoDriver() : SDL_getenv("SDL_VIDEODRIVER");
    // The offscreen and dummy drivers show nothing, so a message box would never be seen.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        return false;
    }
    // Having started on any other driver counts as a display; otherwise an X11 or Wayland display
    // variable must be set.
    return started || SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
}

void SdlPlatform::FatalError(const std::string &message) {
    // The text is converted with ToUtf8 once, and the result is used for both the box and stderr.
    const std::string text = converter->ToUtf8(message);
    BoxOutcome box = BoxOutcome::NotShown;
    if (HasDisplay()) {
        SDL_Window *shownOver = window ? window->Window() : nullptr;
        if (shownOver) {
            SDL_SetWindowFullscreen(shownOver, 0); // a full-screen game would hide the box
        }
        box = ErrorBox::Show(shownOver, "message", text);
    }
    // Every outcome except Closed also prints the text, so a message nobody saw still reaches
    // stderr.
    if (box != BoxOutcome::Closed) {
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
    }
    // Shutdown runs explicitly because std::exit does not destroy this object, so its destructor
    // would never release SDL.
    Shutdown();
    // Asked to quit while the box was up: the game ends as the player asked, not as failed.
    std::exit(box == BoxOutcome::QuitRequested ? 0 : 1);
}

} // namespace mirelock
