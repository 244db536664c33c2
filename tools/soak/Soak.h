#pragma once

// Plays the game with random but reproducible input for as many frames as asked, jumping
// between scenes so that every one of them is reached, and checks after every frame that the
// game's state stays within its bounds.

#include <cstdint>
#include <random>
#include <string>

namespace mirelock {

class GAME;
class FakePlatform;

class Soak {
public:
    Soak(GAME &game, FakePlatform &recorder, std::uint64_t seed);

    // Runs frames until `frames` have run or an invariant breaks (then false with a message).
    bool Run(long frames, std::string &failure);

    // The first broken invariant of the current state, or "" when all hold.
    static std::string CheckInvariants(const GAME &game);

    long FramesRun() const { return framesRun; }
    // How many frames each scene was current, to show that the run reached them all.
    long sceneFrames[18] = {}; // by scene id

private:
    void ScriptInput();
    void MaybeJump();

    GAME &game;
    FakePlatform &recorder;
    std::mt19937_64 dice;
    long framesRun = 0;
    int buttons = 0;
};

} // namespace mirelock
