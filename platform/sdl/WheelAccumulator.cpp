#include "platform/sdl/WheelAccumulator.h"

#include <cmath>

namespace mirelock {

namespace {
// Far beyond any real scrolling, but keeps the count inside an int whatever a device reports.
constexpr double kLimit = 1.0e6;
// Fractions such as 0.1 do not add up to exactly 1.0 in binary; this much shortfall still counts
// as a whole notch.
constexpr double kSlack = 1.0e-6;
} // namespace

void WheelAccumulator::Add(double notches) {
    if (!std::isfinite(notches)) {
        return;
    }
    pending += notches;
    if (pending > kLimit) {
        pending = kLimit;
    } else if (pending < -kLimit) {
        pending = -kLimit;
    }
}

int WheelAccumulator::Consume() {
    double whole = std::trunc(pending + (pending >= 0.0 ? kSlack : -kSlack));
    pending -= whole;
    if (std::fabs(pending) < kSlack) {
        pending = 0.0;
    }
    return static_cast<int>(whole);
}

} // namespace mirelock
