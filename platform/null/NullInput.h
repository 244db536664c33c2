#pragma once

// Input from nobody: no key, no button, no wheel, the pointer in the corner, a window that is
// never closed. What a backend answers before its window is open or after it is gone.

#include "platform/InputPart.h"

#include <cstring>

namespace mirelock {

class NullInput final : public InputPart {
public:
    bool PumpMessages() override { return false; }
    void ReadKeys(unsigned char keys[256]) override { std::memset(keys, 0, 256); }
    int MouseButtons() override { return 0; }
    int ConsumeWheel() override { return 0; }
    void PointerPosition(int &x, int &y) override { x = 0, y = 0; }
};

} // namespace mirelock
