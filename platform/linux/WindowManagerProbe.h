#pragma once

// Whether anything on the display acts on a request for full screen. SDL asks the window
// manager for it (the window manager hints' _NET_WM_STATE_FULLSCREEN), and on an X display with
// no window manager that knows it (a kiosk, a minimal session, Xvfb) nobody answers: the window
// keeps its size while SDL takes it for the screen's, so the picture is drawn for a size the
// window does not have and only its top-left part shows. There the window covers the screen by
// itself instead.

struct SDL_Window;

namespace mirelock {

class WindowManagerProbe {
public:
    // False only on an X display whose window manager, if there is one, does not announce full
    // screen; other displays (Wayland, the offscreen driver) handle it themselves.
    static bool HandlesFullscreen(SDL_Window *window);
};

} // namespace mirelock
