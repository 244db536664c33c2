#include "game/BgmController.h"

#include "game/GAME.h"

namespace mirelock {

namespace {
constexpr int kFadeFrames = 30;
}

BgmController::BgmController(GAME *owner) : owner(owner) {}

void BgmController::Update() {
    if (fadingOut) {
        counter += 1;
        if (counter <= kFadeFrames) {
            owner->SetSoundVolume(static_cast<int>((kFadeFrames - counter) * 255.0 / kFadeFrames),
                                  currentTrack);
            return;
        }
        fadingOut = 0;
        fadingIn = 1;
        counter = 0;
        owner->StopSound(currentTrack);
        if (loop == PlayType::Looped) {
            owner->SetSoundLoopPosition(loopStartMs, nextTrack);
        }
        owner->PlaySound(nextTrack, loop, fromTop);
        owner->SetSoundVolume(0, nextTrack);
        currentTrack = nextTrack;
    } else if (fadingIn) {
        counter += 1;
        if (counter <= kFadeFrames) {
            owner->SetSoundVolume(static_cast<int>(counter * 255.0 / kFadeFrames), currentTrack);
            return;
        }
        fadingOut = 0;
        fadingIn = 0;
        counter = 0;
    }
}

} // namespace mirelock
