#pragma once

// The machine's clock: milliseconds since SDL started counting, and the local time.

#include "platform/ClockPart.h"

namespace mirelock {

class SystemClock final : public ClockPart {
public:
    int Milliseconds() override;
    DateTime LocalTime() override;
};

} // namespace mirelock
