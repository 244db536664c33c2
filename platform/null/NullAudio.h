#pragma once

// Audio without a sound system: no sound loads, every request reports a bad handle. What a
// backend answers before it is started or after it is shut down.

#include "platform/AudioPart.h"

namespace mirelock {

class NullAudio final : public AudioPart {
public:
    int LoadSound(const std::string &, int) override { return -1; }
    int PlaySound(int, PlayType, PlayStart) override { return -1; }
    int StopSound(int) override { return -1; }
    int SetSoundVolume(int, int) override { return -1; }
    int SetSoundLoopPosition(int, int) override { return -1; }
};

} // namespace mirelock
