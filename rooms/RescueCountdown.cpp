#include "rooms/RescueCountdown.h"

namespace mirelock {

RescueCountdown::Beat RescueCountdown::Tick() {
    updates += 1;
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
