#pragma once

// Holds the game at 60 frames per second: every game timing counts frames. Where the display
// refreshes at about 60 Hz and the renderer waits for it, the vertical sync does the pacing and
// this class only watches that it really does (a hidden or minimised window, or a compositor,
// may let presents return at once). Elsewhere it sleeps until the next 1/60 s slot: SDL_Delay
// for the bulk and a short precise sleep for the rest, so no core is burnt waiting.

#include <cstdint>

namespace mirelock {

class FramePacer {
public:
    enum class Mode {
        Unpaced, // frames run as fast as they are drawn (benchmarks, tools)
        Vsync,   // the display's refresh holds the pace
        Timer,   // a sleep up to the next 1/60 s slot holds the pace
    };

    FramePacer();

    void SetMode(Mode mode);
    Mode GetMode() const { return mode; }

    // Called right after each present. In timer mode waits for the next slot. In vsync mode
    // returns false once presents have clearly stopped waiting for the display; the caller
    // then turns vsync off and switches to the timer.
    bool FrameDone();

    // Whether a display of this refresh rate (0 when unknown) can pace the game by itself.
    static bool SuitsVsync(int refreshRate) { return refreshRate >= 59 && refreshRate <= 61; }

private:
    void SleepUntil(uint64_t deadline) const;

    Mode mode = Mode::Timer;
    uint64_t frequency = 1;
    // Timer mode: slots are counted from an epoch, so rounding never drifts the rate.
    bool scheduled = false;
    uint64_t epoch = 0;
    uint64_t slots = 0;
    // Vsync mode: how many presents in a row came much faster than a refresh.
    uint64_t lastPresent = 0;
    int quickPresents = 0;
};

} // namespace mirelock
