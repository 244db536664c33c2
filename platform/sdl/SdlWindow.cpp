#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/Letterbox.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/WindowFit.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace mirelock {

namespace {

constexpr int kWidth = Letterbox::kWidth;
constexpr int kHeight = Letterbox::kHeight;

// True when the accelerated renderer is really a CPU rasteriser pretending to be a GPU (see
// RendererChoice). Only GL renderers are asked (opengl, opengles2): they name their rasteriser.
bool IsSoftwareGl(SDL_Renderer *renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char *(*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlRenderer = 0x1F01;
    const unsigned char *name = getString ? getString(kGlRenderer) : nullptr;
    return RendererChoice::IsCpuRasteriser(reinterpret_cast<const char *>(name));
}

} // namespace

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(StartOptions options) {
    fullscreenChanged = std::move(options.fullscreenChanged);
    // Never larger than the screen's work area (panels and docks left free), whatever scale
    // was asked for.
    SDL_Rect usable{0, 0, kWidth * 2, kHeight * 2};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        SDL_GetDisplayBounds(0, &usable);
    }
    const ScreenRect opening =
        WindowFit::Opening({usable.x, usable.y, usable.w, usable.h}, options.scale);
    window = SDL_CreateWindow("MIRELOCK", opening.x, opening.y, opening.w, opening.h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window || !CreateRenderer()) {
        return false;
    }
    int minimumWidth = 0;
    int minimumHeight = 0;
    WindowFit::MinimumSize(opening, minimumWidth, minimumHeight);
    SDL_SetWindowMinimumSize(window, minimumWidth, minimumHeight);
    if (options.fullscreen) {
        // The window keeps its size for when the player leaves full screen.
        SetFullscreen(true);
    }
    // The game takes no typed text: without this an input method could swallow key presses.
    SDL_StopTextInput();
    pacing.DisplayChanged(window, renderer, vsyncAvailable);
    return true;
}

bool SdlWindow::CreateRenderer() {
    const Uint32 target = SDL_RENDERER_TARGETTEXTURE;
    const Uint32 vsync = pacing.WantsVsync() ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (RendererChoice::TriesAccelerated(SDL_GetCurrentVideoDriver(), gpuProbe && gpuProbe())) {
        renderer = SDL_CreateRenderer(window, -1, target | vsync | SDL_RENDERER_ACCELERATED);
        if (!renderer) {
            renderer = SDL_CreateRenderer(window, -1, target | SDL_RENDERER_ACCELERATED);
        }
    } else {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (renderer && IsSoftwareGl(renderer)) {
        // Start again on a plain window whose pixels go to the display without GL.
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        int x = 0, y = 0, width = 0, height = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &width, &height);
        SDL_DestroyWindow(window);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window = SDL_CreateWindow("MIRELOCK", x, y, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            return false;
        }
    }
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, target | SDL_RENDERER_SOFTWARE);
    }
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        !(info.flags & SDL_RENDERER_TARGETTEXTURE)) {
        return false;
    }
    vsyncAvailable = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    keepsPixels = info.name && std::strcmp(info.name, "software") == 0;
    return true;
}

const char *SdlWindow::RendererName() const {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) {
        return "";
    }
    return info.name;
}

void SdlWindow::Close() {
    if (renderer) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (window) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
}

bool SdlWindow::IsFullscreen() const {
    return coversScreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::ToggleFullscreen() {
    const bool full = !IsFullscreen();
    if (SetFullscreen(full) && fullscreenChanged) {
        fullscreenChanged(full);
    }
}

bool SdlWindow::SetFullscreen(bool full) {
    const bool wasFull = IsFullscreen();
    if (full == wasFull) {
        return false;
    }
    ++repaints;
    if (full) {
        SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
        SDL_GetWindowSize(window, &windowed.w, &windowed.h);
    }
    SDL_Rect screen{};
    if (full && fullscreenProbe && !fullscreenProbe(window) &&
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) == 0) {
        // Nobody would act on SDL's request: the window spans the screen by itself (without a
        // window manager there is no frame to hide and nothing that moves it back).
        SDL_SetWindowPosition(window, screen.x, screen.y);
        SDL_SetWindowSize(window, screen.w, screen.h);
        SDL_RaiseWindow(window);
        coversScreen = true;
    } else if (coversScreen) {
        coversScreen = false;
    } else {
        SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if (!full && windowed.w > 0 && windowed.h > 0) {
        // Back to the window exactly as it was: SDL may keep the full-screen size where the
        // window manager answered late (quick toggles) or not at all, and the picture would then
        // be drawn for a size the window no longer has.
        SDL_SetWindowSize(window, windowed.w, windowed.h);
        SDL_SetWindowPosition(window, windowed.x, windowed.y);
    }
    pacing.DisplayChanged(window, renderer, vsyncAvailable);
    return IsFullscreen() != wasFull;
}

void SdlWindow::HandleEvent(const SDL_Event &event) {
    switch (event.type) {
    case SDL_WINDOWEVENT:
        ++repaints; // shown, exposed, resized, moved between displays: draw it again
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            pacing.DisplayChanged(window, renderer, vsyncAvailable);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            pacing.WindowHidden(renderer);
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The drawing surfaces lost their contents; the next frame is drawn whole anyway.
        ++contentsLost;
        ++repaints;
        break;
    default:
        break;
    }
}

} // namespace mirelock
