#pragma once

// The game's window and the renderer that draws into it. Owns choosing the renderer (SDL's
// software renderer straight away where the platform finds no graphics processor to draw with,
// and instead of a GL rasteriser running on the CPU), switching between window and full
// screen, and what the window's own events mean for the picture: shown, exposed or resized
// means "show the whole picture again"; a lost render target means "its contents are gone".
// The frame pace is told whenever the display under the window changes.

#include "platform/sdl/Letterbox.h"
#include "platform/sdl/Pacing.h"
#include "platform/sdl/StartOptions.h"

#include <functional>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace mirelock {

class SdlWindow {
public:
    // Whether the window manager makes a window full screen when asked (see WindowManagerProbe);
    // where it would not, the window covers the screen by itself. Without a probe SDL's full
    // screen is trusted everywhere.
    using FullscreenProbe = bool (*)(SDL_Window *window);
    // Whether the machine has a graphics processor that SDL's accelerated renderers can draw on
    // (see RendererChoice); without a probe it has none and SDL's software renderer draws.
    using GpuProbe = bool (*)();

    explicit SdlWindow(Pacing &pacing, FullscreenProbe fullscreenProbe = nullptr,
                       GpuProbe gpuProbe = nullptr)
        : pacing(pacing), fullscreenProbe(fullscreenProbe), gpuProbe(gpuProbe) {}
    ~SdlWindow();
    SdlWindow(const SdlWindow &) = delete;
    SdlWindow &operator=(const SdlWindow &) = delete;

    // Opens the window ("MIRELOCK") and its renderer where WindowFit places it in the screen's
    // work area (the scale asked for where it fits), in full screen when asked. False when
    // either cannot be made.
    bool Open(StartOptions options);
    // Destroys the renderer and the window; every texture must be gone before.
    void Close();

    SDL_Window *Window() const { return window; }
    SDL_Renderer *Renderer() const { return renderer; }
    // The window keeps its pixels between presents (SDL's software renderer), so only the
    // parts of the picture that changed need copying to it.
    bool KeepsPixels() const { return keepsPixels; }
    // SDL's name for the renderer in use ("software", "opengl", "direct3d11"...), for the
    // tools that report how the game started; empty before Open.
    const char *RendererName() const;

    // Counts that go up whenever the window needs the whole picture shown again, and whenever
    // the renderer lost the contents of its textures; each video compares them with what it
    // saw last.
    long Repaints() const { return repaints; }
    long ContentsLost() const { return contentsLost; }

    // A window or render event from the message pump.
    void HandleEvent(const SDL_Event &event);
    void ToggleFullscreen();
    bool IsFullscreen() const;

private:
    bool CreateRenderer();
    // Full screen or back to the window as it was; false when nothing changed.
    bool SetFullscreen(bool full);

    Pacing &pacing;
    FullscreenProbe fullscreenProbe;
    GpuProbe gpuProbe;
    std::function<void(bool fullscreen)> fullscreenChanged;
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    bool vsyncAvailable = false;
    bool keepsPixels = false;
    long repaints = 0;
    long contentsLost = 0;
    ScreenRect windowed; // the window's place before it went full screen
    // Full screen without a window manager: the window itself spans the screen.
    bool coversScreen = false;
};

} // namespace mirelock
