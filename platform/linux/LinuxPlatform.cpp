/*
 * Builds the Linux desktop backend on SdlStack, handing it the font source, pacing and file layer,
 * plus OpenAL output and the window-manager and GPU probes as factories. Assemble swaps the parts
 * the game talks to: null input, video and audio at construction and in Shutdown, the stack's once
 * Start succeeds, with files, clock and dice given only at construction. Start must come first:
 * StartVideo chooses and retries SDL's video driver, then the stack opens. FatalError and
 * VideoPieces read the same stack, so both work before Start as well.
 */
#include "platform/linux/LinuxPlatform.h"

#include "platform/linux/DisplayLossGuard.h"
#include "platform/linux/ErrorBox.h"
#include "platform/linux/FontLocator.h"
#include "platform/linux/GraphicsDeviceProbe.h"
#include "platform/linux/WaylandReach.h"
#include "platform/linux/WindowManagerProbe.h"
#include "platform/openal/OpenAlOutput.h"
#include "platform/sdl/DecodedAudio.h"
#include "platform/sdl/DisplayCheck.h"
#include "platform/sdl/DisplayPacing.h"
#include "platform/sdl/NoPacing.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace mirelock {

namespace {
// Steady60 gets DisplayPacing; any other value, Unpaced included, gets NoPacing.
std::unique_ptr<Pacing> MakePacing(FramePacing framePacing) {
    if (framePacing == FramePacing::Steady60) {
        return std::make_unique<DisplayPacing>();
    }
    return std::make_unique<NoPacing>();
}
} // namespace

// fonts and pacing are declared before stack, so they exist when stack takes references to them; a
// null givenFonts falls back to FontLocator.
LinuxPlatform::LinuxPlatform(FramePacing framePacing, Redraw redraw,
                             std::unique_ptr<FontSource> givenFonts)
    : fonts(givenFonts ? std::move(givenFonts) : std::make_unique<FontLocator>()),
      pacing(MakePacing(framePacing)),
      stack({.fonts = *fonts,
             .pacing = *pacing,
             .files = files,
             .redraw = redraw,
             .queues = {},
             .pictureDecoders = {},
             .soundOutput = [] { return std::make_unique<OpenAlOutput>(); },
             .fullscreenProbe = WindowManagerProbe::HandlesFullscreen,
             .gpuProbe = GraphicsDeviceProbe::HasDevice}) {
    Assemble({&files, &nullInput, &nullVideo, &nullAudio, &clock, &dice});
}

LinuxPlatform::~LinuxPlatform() {
    Shutdown();
}

int LinuxPlatform::Start(StartOptions options) {
    // A started stack already has a video, so a second Start returns 0 and changes nothing.
    if (stack.Video()) {
        return 0;
    }
    // Runs before the stack opens, so the malloc settings cover everything it loads.
    HeapTuning::Configure();
    // Alt+Tab away from full screen must not minimise the game, and the game keeps running
    // (music, fades) while another window has the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, "MIRELOCK");
    // A lost display connection ends the game at once, here and in the error box's process.
    DisplayLossGuard::Install();
    // On failure the reason goes to stderr and Shutdown closes whatever the stack already opened.
    const std::string problem = StartVideo();
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        Shutdown();
        return -1;
    }
    // A failed Open is also followed by Shutdown, so -1 always leaves nothing open.
    if (!stack.Open(std::move(options))) {
        Shutdown();
        return -1;
    }
    // Every presented frame reaches HeapTuning, which trims at its set frame counts.
    stack.Video()->SetAfterPresent([this] { heap.FrameShown(); });
    Assemble({nullptr, stack.Input(), stack.Video(), stack.Audio(), nullptr, nullptr});
    return 0;
}

std::string LinuxPlatform::StartVideo() {
    DisplayFacts display;
    const char *requested = SDL_GetHint(SDL_HINT_VIDEODRIVER); // the hint, or the variable
    display.requestedDriver = requested ? requested : "";
    display.x11Display = SDL_getenv("DISPLAY") ? SDL_getenv("DISPLAY") : "";
    display.waylandDisplay = SDL_getenv("WAYLAND_DISPLAY") ? SDL_getenv("WAYLAND_DISPLAY") : "";
    // The driver list is narrowed only when no driver was named and Wayland cannot be reached; an
    // explicit SDL_VIDEODRIVER is left as given.
    if (display.requestedDriver.empty() &&
        !WaylandReach::Possible(SDL_getenv("WAYLAND_SOCKET"), SDL_getenv("WAYLAND_DISPLAY"),
                                SDL_getenv("XDG_RUNTIME_DIR"))) {
        std::vector<std::string> drivers;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
            drivers.emplace_back(SDL_GetVideoDriver(i));
        }
        // E.g. drivers x11, wayland, offscreen, dummy give the hint x11,offscreen,dummy.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, WaylandReach::OtherDrivers(drivers).c_str());
    }
    for (int tries = 1;; ++tries) {
        SDL_ClearError();
        display.videoStarted = stack.StartSdl();
        // Cleared on every try, so a failed start never reports the previous try's driver.
        display.driverInUse.clear();
        if (display.videoStarted) {
            display.driverInUse = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        }
        // SDL_ClearError at the top of the loop keeps an older error out of this try's facts.
        display.error = SDL_GetError();
        // The last try, or a result DisplayCheck does not think worth repeating, returns its
        // verdict: empty when video started.
        if (tries == DisplayCheck::kTries || !DisplayCheck::WorthAnotherTry(display)) {
            return DisplayCheck::Problem(display);
        }
        // Started on a driver that shows nothing: undone before the next try.
        stack.StopSdl();
        SDL_Delay(DisplayCheck::kPauseMs);
    }
}

void LinuxPlatform::Shutdown() {
    // The null parts go in before the stack closes, so the game never talks to released SDL parts.
    Assemble({nullptr, &nullInput, &nullVideo, &nullAudio, nullptr, nullptr});
    stack.Close();
}

LinuxPlatform::Pieces LinuxPlatform::VideoPieces() const {
    return Pieces{stack.Window(), stack.Images(), stack.Shapes(),
                  stack.Texts(),  stack.Video(),  &files};
}

bool LinuxPlatform::HasDisplay() const {
    // Before SDL starts, the driver named in the environment decides; after it starts, the driver
    // in use.
    const bool started = stack.SdlStarted();
    const char *driver = started ? SDL_GetCurrentVideoDriver() : SDL_getenv("SDL_VIDEODRIVER");
    // offscreen and dummy show nothing, so no box is tried even when DISPLAY is set.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        return false;
    }
    return started || SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
}

void LinuxPlatform::FatalError(const std::string &message) {
    BoxOutcome box = BoxOutcome::NotShown;
    if (HasDisplay()) {
        // The box is parented to the game's window when there is one, otherwise it stands alone.
        SDL_Window *shownOver = stack.Window() ? stack.Window()->Window() : nullptr;
        if (shownOver) {
            SDL_SetWindowFullscreen(shownOver, 0); // a full-screen game would hide the box
        }
        box = ErrorBox::Show(shownOver, "message", message);
    }
    // Unless the player closed the box, the message also goes to stderr, flushed before exit, so
    // it survives a box that never showed.
    if (box != BoxOutcome::Closed) {
        std::fprintf(stderr, "%s\n", message.c_str());
        std::fflush(stderr);
    }
    Shutdown();
    // Asked to quit while the box was up: the game ends as the player asked, not as failed.
    std::exit(box == BoxOutcome::QuitRequested ? 0 : 1);
}

} // namespace mirelock
