#pragma once

// A private X server (Xvfb) for one test, and what the test needs to see and touch on it: the
// game's windows, their place and pixels, and key presses as a player makes them (XTest).
// Every wait is bounded; a server it started is ended when the test is done with it.

#include "support/GameProcess.h"

#include <memory>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

namespace mirelock::test {

struct WindowPlace {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

class PrivateDisplay {
public:
    // Starts Xvfb with one screen of this size on a free display number.
    PrivateDisplay(int width, int height);
    // Joins a server started by someone else (":N"), which stays up when this goes.
    explicit PrivateDisplay(const std::string &running);
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay &) = delete;
    PrivateDisplay &operator=(const PrivateDisplay &) = delete;

    // Whether the server came up; tests skip when it did not (no Xvfb on this machine).
    bool Ready() const { return display != nullptr; }
    // ":N", for the game's DISPLAY.
    const std::string &Name() const { return name; }
    // Ends the server now, as a logout or a crash of the X server would; nothing of the display
    // may be used afterwards.
    void End();

    // The top-level window with this title, waited for at most `milliseconds`; 0 when none came.
    unsigned long WaitForWindow(const std::string &title, int milliseconds);
    // The shown top-level window with this title now; 0 when there is none.
    unsigned long FindWindow(const std::string &title);
    WindowPlace Place(unsigned long window);
    // The window's pixels (0xRRGGBB), row by row; empty when the window is gone.
    std::vector<unsigned> Pixels(unsigned long window, const WindowPlace &part);
    // Clicks the left button at (x, y) of the window, the pointer moved there first.
    void Click(unsigned long window, int x, int y);
    // Presses and releases a key (an X keysym name such as "F11"), with modifier keys held.
    void Press(unsigned long window, const std::string &key,
               const std::vector<std::string> &modifiers = {});

private:
    void Open(const std::string &displayName);

    std::unique_ptr<GameProcess> server;
    Display *display = nullptr;
    std::string name;
};

} // namespace mirelock::test
