#pragma once

// The audio part of a real backend, as SdlStack drives it: the game's sound operations
// (AudioPart) and what the window does to the sound (M mutes, a minimised window holds it).
// Which sound system plays it is the backend's choice (SdlStack::Pieces::audio).

#include "platform/AudioPart.h"

namespace mirelock {

class DeviceAudio : public AudioPart {
public:
    // Silences (or restores) everything at once; the volume of each sound stays as the game set
    // it. Off at the start.
    virtual void SetMuted(bool muted) = 0;
    virtual bool Muted() const = 0;
    // Holds every sound that is playing where it stands (the window cannot be seen), or lets
    // the held ones go on from there.
    virtual void Pause(bool paused) = 0;
};

} // namespace mirelock
