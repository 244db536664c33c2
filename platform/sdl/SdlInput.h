#pragma once

// The player's input from SDL's events: the message pump (window closed or a quit signal, the
// window's own events passed to SdlWindow, Alt+Enter and F11 for full screen), the keyboard by the
// game's scan codes, the mouse buttons, the wheel in whole notches and the pointer in picture
// pixels. A press shorter than a frame (down and up between two reads) still counts once.

#include "platform/InputPart.h"
#include "platform/sdl/WheelAccumulator.h"

union SDL_Event;

namespace mirelock {

class SdlWindow;

class SdlInput final : public InputPart {
public:
    explicit SdlInput(SdlWindow &window) : window(window) {}

    bool PumpMessages() override;
    void ReadKeys(unsigned char keys[256]) override;
    int MouseButtons() override;
    int ConsumeWheel() override { return wheel.Consume(); }
    void PointerPosition(int &x, int &y) override;

private:
    void HandleEvent(const SDL_Event &event);

    SdlWindow &window;
    WheelAccumulator wheel;
    bool closed = false;
    // Presses seen as events since the last read, so that a tap within one frame is not lost.
    int tappedButtons = 0;
    unsigned char tappedKeys[512] = {};
};

} // namespace mirelock
