/*
 * Serves back the scripted state. PumpMessages still runs the wrapped part's pump and reports a
 * close from either side. ConsumeWheel hands out the notches and empties them.
 */
#include "platform/fake/ScriptedInput.h"

#include <cstring>

namespace mirelock {

bool ScriptedInput::PumpMessages() {
    ++pumps;
    const bool closedThere = windowMessages && windowMessages->PumpMessages();
    return windowClosed || closedThere;
}

void ScriptedInput::ReadKeys(unsigned char out[256]) {
    std::memcpy(out, keys, sizeof keys);
}

int ScriptedInput::ConsumeWheel() {
    const int notches = wheel;
    wheel = 0;
    return notches;
}

} // namespace mirelock
