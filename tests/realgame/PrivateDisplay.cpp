/*
 * Gives the tests an X display: either a private Xvfb server started here and stopped by End, or a
 * connection to a display that is already running. Open stores the name and connects, and every
 * other method does nothing or returns 0 or empty while there is no connection. FindWindow and
 * WaitForWindow locate a window by exact title. Place, Pixels, Click and Press then work on that
 * window, with Place turning window points into screen points for the input methods.
 */
#include "realgame/PrivateDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <csignal>
#include <cstring>

#include <poll.h>
#include <time.h>
#include <unistd.h>

namespace mirelock::test {

namespace {

// Errors from requests on windows that just went away (the game quitting) are expected.
int IgnoreErrors(Display *, XErrorEvent *) {
    // Returning 0 lets the request fail quietly and the test goes on.
    return 0;
}

void Pause(int milliseconds) {
    const timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
    nanosleep(&pause, nullptr);
}

} // namespace

PrivateDisplay::PrivateDisplay(int width, int height) {
    int ready[2];
    if (pipe(ready) != 0) {
        // Without a pipe no server is started and no connection is opened.
        return;
    }
    GameProcess::Options serverOptions;
    // -displayfd: the server picks a free display number and writes it here once it answers.
    serverOptions.arguments = {"-displayfd",
                               std::to_string(ready[1]),
                               "-screen",
                               "0",
                               std::to_string(width) + "x" + std::to_string(height) + "x24",
                               "-nolisten",
                               "tcp"};
    serverOptions.keepDescriptor = ready[1];
    server = std::make_unique<GameProcess>(XVFB_PROGRAM, serverOptions);
    // The server keeps its own copy of the write end; closing ours lets a read return 0 once the
    // server exits, so a dead server ends the wait at once instead of at the 15 s deadline.
    close(ready[1]);
    std::string number;
    const long long deadline = NowMilliseconds() + 15000;
    pollfd wait{ready[0], POLLIN, 0};
    // The number may arrive over several reads, so bytes are appended until a newline: "42\n"
    // gives the display ":42".
    while (number.find('\n') == std::string::npos && NowMilliseconds() < deadline) {
        if (poll(&wait, 1, 100) > 0) {
            char bytes[16];
            const ssize_t got = read(ready[0], bytes, sizeof bytes);
            if (got <= 0) {
                break; // the server went away before it was ready
            }
            number.append(bytes, static_cast<std::size_t>(got));
        }
    }
    close(ready[0]);
    // On a timeout or early exit no connection is opened; a server still running is stopped later
    // by End.
    if (number.find('\n') == std::string::npos) {
        return;
    }
    Open(std::string(":").append(number, 0, number.find('\n')));
}

// A display run by someone else: no server is owned, so End only closes the connection.
PrivateDisplay::PrivateDisplay(const std::string &running) {
    Open(running);
}

void PrivateDisplay::Open(const std::string &displayName) {
    name = displayName;
    display = XOpenDisplay(name.c_str());
    // The handler is process-wide and replaces Xlib's default one, which would end the test
    // process on a protocol error.
    XSetErrorHandler(IgnoreErrors);
}

PrivateDisplay::~PrivateDisplay() {
    End();
}

void PrivateDisplay::End() {
    // Our own connection goes first: Xlib would end the test process on a dead one.
    if (display) {
        XCloseDisplay(display);
        display = nullptr;
    }
    // Each stage of SIGTERM then SIGKILL is given 5 s.
    if (server) {
        server->Signal(SIGTERM);
        if (!server->WaitForExit(5000)) {
            server->Signal(SIGKILL);
            server->WaitForExit(5000);
        }
    }
}

// Only the root's direct children are searched, and the first viewable one whose title matches
// exactly wins; "MIRELOCK" does not match "MIRELOCK 1.0".
unsigned long PrivateDisplay::FindWindow(const std::string &title) {
    if (!display) {
        return 0;
    }
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) {
        return 0;
    }
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        // The title as it is stored (SDL's message box stores it as UTF-8, which XFetchName
        // does not return); the titles looked for are ASCII.
        XTextProperty text{};
        if (XGetWMName(display, children[i], &text) && text.value) {
            const std::string windowName(reinterpret_cast<const char *>(text.value), text.nitems);
            XWindowAttributes attributes{};
            // A mapped but unviewable window with the title is passed over, so a caller waits
            // until it is actually shown.
            if (title == windowName && XGetWindowAttributes(display, children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                found = children[i];
            }
            XFree(text.value);
        }
    }
    if (children) {
        XFree(children);
    }
    return found;
}

// Checks at least once even for 0 ms, then polls every 20 ms; with no connection it returns 0 at
// once.
unsigned long PrivateDisplay::WaitForWindow(const std::string &title, int milliseconds) {
    const long long deadline = NowMilliseconds() + milliseconds;
    for (;;) {
        if (const unsigned long window = FindWindow(title)) {
            return window;
        }
        if (!display || NowMilliseconds() >= deadline) {
            return 0;
        }
        Pause(20);
    }
}

// x and y are translated to root coordinates, so that Click and Press can add window-relative
// offsets to them.
WindowPlace PrivateDisplay::Place(unsigned long window) {
    WindowPlace place;
    XWindowAttributes attributes{};
    if (display && XGetWindowAttributes(display, window, &attributes)) {
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &place.x, &place.y,
                              &child);
        place.w = attributes.width;
        place.h = attributes.height;
    }
    return place;
}

// Row by row, so pixel (x, y) is at y * part.w + x: in a 3 x 2 part, (2, 1) is index 5. The result
// is empty when there is no connection, the part is empty, or the image cannot be read. Each value
// is masked to its low 24 bits, which callers read as red, green and blue bytes.
std::vector<unsigned> PrivateDisplay::Pixels(unsigned long window, const WindowPlace &part) {
    std::vector<unsigned> pixels;
    if (!display || part.w <= 0 || part.h <= 0) {
        return pixels;
    }
    XImage *image = XGetImage(display, window, part.x, part.y, static_cast<unsigned>(part.w),
                              static_cast<unsigned>(part.h), AllPlanes, ZPixmap);
    if (!image) {
        return pixels;
    }
    pixels.reserve(static_cast<std::size_t>(part.w) * part.h);
    for (int y = 0; y < part.h; ++y) {
        for (int x = 0; x < part.w; ++x) {
            pixels.push_back(static_cast<unsigned>(XGetPixel(image, x, y)) & 0xFFFFFFu);
        }
    }
    XDestroyImage(image);
    return pixels;
}

void PrivateDisplay::Click(unsigned long window, int x, int y) {
    if (!display) {
        return;
    }
    const WindowPlace place = Place(window);
    // Button 1 is the left button; each XSync pushes the event to the server before the pause
    // starts.
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    XTestFakeMotionEvent(display, -1, place.x + x, place.y + y, CurrentTime);
    XSync(display, False);
    Pause(50); // the game sees the pointer there before the button goes down
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    Pause(50); // held as a person's click, longer than a frame
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

// Key names are keysym names. Modifiers go down in order and up in reverse: {"Control_L"} with "z"
// gives Control down, z down, z up, Control up.
void PrivateDisplay::Press(unsigned long window, const std::string &key,
                           const std::vector<std::string> &modifiers) {
    if (!display) {
        return;
    }
    // The key goes where a player's would: to the focused window, under the pointer.
    const WindowPlace place = Place(window);
    XTestFakeMotionEvent(display, -1, place.x + place.w / 2, place.y + place.h / 2, CurrentTime);
    XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
    std::vector<KeyCode> held;
    for (const std::string &modifier : modifiers) {
        held.push_back(XKeysymToKeycode(display, XStringToKeysym(modifier.c_str())));
        XTestFakeKeyEvent(display, held.back(), True, CurrentTime);
    }
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key.c_str()));
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    for (auto it = held.rbegin(); it != held.rend(); ++it) {
        XTestFakeKeyEvent(display, *it, False, CurrentTime);
    }
    // One sync sends the whole queued sequence at once.
    XSync(display, False);
}

} // namespace mirelock::test
