/*
 * Counts updates of the rescue scene and returns a beat at 120, at 240 and past 360, where the
 * count resets to 0.
 */
#include "rooms/RescueCountdown.h"

namespace mirelock {

RescueCountdown::Beat RescueCountdown::Tick(bool messageRead) {
    const int next = updates + 1;
    // While the message is unread the count stops one short of a beat: at 119 it stays 119.
    if (!messageRead && (next == kJoinsAt || next == kPowerAt || next > kLastUpdate)) {
        return Beat::None;
    }
    updates = next;
    if (updates == kJoinsAt) {
        return Beat::TigerJoins;
    }
    if (updates == kPowerAt) {
        return Beat::TigerPower;
    }
    if (updates > kLastUpdate) {
        updates = 0;
        return Beat::End;
    }
    return Beat::None;
}

} // namespace mirelock
