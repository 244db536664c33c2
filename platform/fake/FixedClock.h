#pragma once

// A clock that reads no clock: the milliseconds move on 16 per frame shown (a steady 60 Hz)
// and the local time is whatever the test set.

#include "platform/ClockPart.h"

namespace mirelock {

class FixedClock final : public ClockPart {
public:
    void SetLocalTime(const DateTime &time) { now = time; }

    int Milliseconds() override { return milliseconds; }
    DateTime LocalTime() override { return now; }
    void FrameShown() override { milliseconds += 16; }

private:
    int milliseconds = 0;
    DateTime now{2015, 3, 2, 9, 5, 3};
};

} // namespace mirelock
