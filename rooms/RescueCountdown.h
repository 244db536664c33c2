#pragma once

// The scene after a tiger's capsule breaks, counted in the updates of the view that shows it (so
// it waits while the player is elsewhere): the tiger joins on update 120, its power is told on
// update 240, and update 361 ends the scene, which starts the count over. The floor 2, floor 3
// and floor 4 capsules all run it; each decides what its beats say and do. A beat waits while
// the text before it has not been up long enough to read, so no message is cut short.

namespace mirelock {

class RescueCountdown {
public:
    // What the update just counted brings.
    enum class Beat {
        None,
        TigerJoins, // update 120
        TigerPower, // update 240
        End,        // update 361: the count is back at 0
    };

    static constexpr int kJoinsAt = 120;
    static constexpr int kPowerAt = 240;
    static constexpr int kLastUpdate = 360; // the last update of the scene; the next one ends it

    // Back to 0: the blow (or the way in) starts the count.
    void Restart() { updates = 0; }
    // Counts one update and says what it brings; holds before a beat while !messageRead.
    Beat Tick(bool messageRead);
    // Updates counted since the count started.
    int Updates() const { return updates; }

private:
    int updates = 0;
};

} // namespace mirelock
