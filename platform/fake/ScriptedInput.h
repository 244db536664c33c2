#pragma once

// Input played from a script: the keys, buttons, wheel notches and pointer are whatever the
// test, the replay or the soak set last. Used by the recording backend of the tests and by the
// replay tool on the real backend, where the real input part still pumps the window's
// messages (so the window stays alive) while its keys and mouse are ignored.

#include "platform/InputPart.h"

namespace mirelock {

class ScriptedInput final : public InputPart {
public:
    // windowMessages: a part whose message pump still runs (its input is not read); may be null.
    explicit ScriptedInput(InputPart *windowMessages = nullptr) : windowMessages(windowMessages) {}

    void SetKey(int scanCode, bool down) { keys[scanCode & 0xFF] = down ? 1 : 0; }
    void SetButtons(int mask) { buttons = mask; }
    void AddWheelNotches(int notches) { wheel += notches; }
    void SetPointer(int x, int y) { pointerX = x, pointerY = y; }
    void SetWindowClosed(bool closed) { windowClosed = closed; }

    bool PumpMessages() override;
    void ReadKeys(unsigned char out[256]) override;
    int MouseButtons() override { return buttons; }
    int ConsumeWheel() override;
    void PointerPosition(int &x, int &y) override { x = pointerX, y = pointerY; }

    int pumps = 0; // message pumps so far

private:
    InputPart *windowMessages;
    unsigned char keys[256] = {};
    int buttons = 0;
    int wheel = 0;
    int pointerX = 0;
    int pointerY = 0;
    bool windowClosed = false;
};

} // namespace mirelock
