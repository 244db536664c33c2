#include "platform/linux/WindowManagerProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace mirelock {

namespace {

// A window named by a property may be gone (a window manager that ended leaves its property
// behind): the error that asking about it raises is expected, not fatal.
int IgnoreErrors(Display *, XErrorEvent *) {
    return 0;
}

// The values of a property of 32-bit items (Xlib hands them over as longs); empty when the
// window has none of this type.
std::vector<unsigned long> Property(Display *display, Window owner, Atom name, Atom type) {
    std::vector<unsigned long> values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, owner, name, 0, 4096, False, type, &actualType, &format, &count,
                           &left, &data) == Success &&
        actualType == type && format == 32 && data) {
        const auto *items = reinterpret_cast<const unsigned long *>(data);
        values.assign(items, items + count);
    }
    if (data) {
        XFree(data);
    }
    return values;
}

bool AnnouncesFullscreen(Display *display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (check == None || supported == None || fullscreen == None) {
        return false; // no window manager ever announced itself on this display
    }
    const Window root = DefaultRootWindow(display);
    // A running window manager's check window names itself.
    const std::vector<unsigned long> manager = Property(display, root, check, XA_WINDOW);
    if (manager.size() != 1 ||
        Property(display, manager[0], check, XA_WINDOW) != std::vector<unsigned long>{manager[0]}) {
        return false;
    }
    for (unsigned long atom : Property(display, root, supported, XA_ATOM)) {
        if (atom == fullscreen) {
            return true;
        }
    }
    return false;
}

} // namespace

bool WindowManagerProbe::HandlesFullscreen(SDL_Window *window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    Display *display = info.info.x11.display;
    XSync(display, False);
    auto *previous = XSetErrorHandler(IgnoreErrors);
    const bool announced = AnnouncesFullscreen(display);
    XSync(display, False);
    XSetErrorHandler(previous);
    return announced;
}

} // namespace mirelock
