#pragma once

// The audio role of a backend: the sounds and the music. Owns loading, playing, stopping, the
// volumes and the loop points. The real part (DecodedAudio) plays through OpenAL or SDL's audio;
// the recording part keeps every request for the tests to read.

#include "platform/Platform.h"

#include <string>

namespace mirelock {

class AudioPart {
public:
    virtual ~AudioPart() = default;

    // The contracts are those of the same operations of Platform. Paths arrive as the game
    // gave them; a part that opens files resolves them through the shared FileLayer.
    virtual int LoadSound(const std::string &path, int buffers) = 0;
    virtual int PlaySound(int sound, PlayType playType, PlayStart fromTop) = 0;
    virtual int StopSound(int sound) = 0;
    virtual int SetSoundVolume(int volume, int sound) = 0;
    virtual int SetSoundLoopPosition(int milliseconds, int sound) = 0;
};

} // namespace mirelock
