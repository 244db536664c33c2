#pragma once

// The pointer driven by a game controller: the left stick and the d-pad move it smoothly
// inside the 640 x 480 picture, one step per frame. The stick's speed grows with how far it is
// pushed (a small push for fine placing, a full push crosses the picture in about a second);
// the d-pad starts slowly and speeds up while held. Pure arithmetic, so the feel is tested
// without a controller.

namespace mirelock {

class PadPointer {
public:
    // Beyond this the stick counts as pushed; worn sticks rest a little off centre.
    static constexpr int kDeadZone = 8000;
    // Pixels per frame at a full push of the stick, and the d-pad's slowest and fastest.
    static constexpr double kStickSpeed = 10.0;
    static constexpr double kPadStartSpeed = 1.0;
    static constexpr double kPadTopSpeed = 6.0;

    // Starts from where the other pointer (the mouse) is, clamped into the picture.
    void Place(int x, int y);

    // One frame: stick axes as SDL reports them (-32768..32767, y positive downwards), the
    // d-pad as -1, 0 or 1 on each axis. True when the pointer moved.
    bool Step(int stickX, int stickY, int padX, int padY);

    int X() const;
    int Y() const;

private:
    double x = 320.0;
    double y = 240.0;
    int padFrames = 0; // frames the d-pad has been held
};

} // namespace mirelock
