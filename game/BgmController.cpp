/*
 * Fades the playing track out and the requested one in, one step per Update call. Request only
 * stores the target and restarts the counter. Update then stops the old track, starts the new one
 * and sets both volumes over the following frames.
 */
#include "game/BgmController.h"

#include "system/SoundRegistry.h"

namespace mirelock {

namespace {
constexpr int kFadeFrames = 30;
}

BgmController::BgmController(SoundRegistry &sounds) : sounds(sounds) {}

void BgmController::Request(const std::string &track, PlayStart newFromTop, PlayType newLoop,
                            int newLoopStartMs) {
    nextTrack = track;
    fromTop = newFromTop;
    loop = newLoop;
    loopStartMs = newLoopStartMs;
    counter = 0;
    fadingOut = true;
    fadingIn = false;
}

void BgmController::Update() {
    if (fadingOut) {
        counter += 1;
        if (counter <= kFadeFrames) {
            // The volume falls in a straight line from 255. Counter 1 gives 246 and counter 30
            // gives 0, so the old track is already silent when it is stopped.
            sounds.SetVolume(static_cast<int>((kFadeFrames - counter) * 255.0 / kFadeFrames),
                             currentTrack);
            return;
        }
        fadingOut = false;
        fadingIn = true;
        counter = 0;
        sounds.Stop(currentTrack);
        if (loop == PlayType::Looped) {
            sounds.SetLoopPosition(loopStartMs, nextTrack);
        }
        sounds.Play(nextTrack, loop, fromTop);
        // Starting at 0 makes the first fade-in step, 1 * 255 / 30 = 8, the first audible volume.
        sounds.SetVolume(0, nextTrack);
        currentTrack = nextTrack;
    } else if (fadingIn) {
        counter += 1;
        if (counter <= kFadeFrames) {
            sounds.SetVolume(static_cast<int>(counter * 255.0 / kFadeFrames), currentTrack);
            return;
        }
        fadingOut = false;
        fadingIn = false;
        counter = 0;
    }
}

} // namespace mirelock
