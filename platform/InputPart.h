#pragma once

// The input role of a backend: what the player does. Owns the window's message pump (so a
// closed window is noticed), the keyboard, the mouse buttons, the wheel and the pointer. The
// real part reads SDL's events; the scripted part plays back what a test or a replay set.

namespace mirelock {

class InputPart {
public:
    virtual ~InputPart() = default;

    // The contracts are those of the same operations of Platform.
    virtual bool PumpMessages() = 0;
    virtual void ReadKeys(unsigned char keys[256]) = 0;
    virtual int MouseButtons() = 0;
    virtual int ConsumeWheel() = 0;
    virtual void PointerPosition(int &x, int &y) = 0;
};

} // namespace mirelock
