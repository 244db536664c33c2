#pragma once

// The clock role of a backend: the millisecond count of the frame-rate figure and the local
// time of the screenshot names and the load report. The system clock reads the machine's; the
// fixed clock of the tests moves one frame (16 ms) per frame shown and never by itself.

#include "platform/Platform.h"

namespace mirelock {

class ClockPart {
public:
    virtual ~ClockPart() = default;

    virtual int Milliseconds() = 0;
    virtual DateTime LocalTime() = 0;
    // Told after every frame shown; a clock that only counts frames moves on here.
    virtual void FrameShown() {}
};

} // namespace mirelock
