#include "platform/sdl/PadPointer.h"

#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace mirelock {

namespace {
constexpr double kFullPush = 32767.0;
// Frames for the d-pad to go from its slowest to its fastest.
constexpr double kPadRampFrames = 30.0;

double Clamp(double value, double high) {
    return std::clamp(value, 0.0, high);
}
} // namespace

void PadPointer::Place(int newX, int newY) {
    x = Clamp(newX, Letterbox::kWidth - 1);
    y = Clamp(newY, Letterbox::kHeight - 1);
}

bool PadPointer::Step(int stickX, int stickY, int padX, int padY) {
    double dx = 0.0;
    double dy = 0.0;
    // The dead zone is round, so a push along a diagonal is as sensitive as one along an axis.
    const double length = std::hypot(static_cast<double>(stickX), static_cast<double>(stickY));
    if (length > kDeadZone) {
        const double push = std::min(1.0, (length - kDeadZone) / (kFullPush - kDeadZone));
        const double speed = kStickSpeed * push * push; // gentle near the centre
        dx += speed * stickX / length;
        dy += speed * stickY / length;
    }
    padX = std::clamp(padX, -1, 1);
    padY = std::clamp(padY, -1, 1);
    if (padX != 0 || padY != 0) {
        const double ramp = std::min(1.0, padFrames / kPadRampFrames);
        const double speed = kPadStartSpeed + (kPadTopSpeed - kPadStartSpeed) * ramp;
        dx += speed * padX;
        dy += speed * padY;
        ++padFrames;
    } else {
        padFrames = 0;
    }
    const int oldX = X();
    const int oldY = Y();
    x = Clamp(x + dx, Letterbox::kWidth - 1);
    y = Clamp(y + dy, Letterbox::kHeight - 1);
    return X() != oldX || Y() != oldY;
}

int PadPointer::X() const {
    return static_cast<int>(std::lround(x));
}

int PadPointer::Y() const {
    return static_cast<int>(std::lround(y));
}

} // namespace mirelock
