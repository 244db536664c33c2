#pragma once

// A replay script: a player's moves as plain text, one command a line ('#' starts a comment).
//
//   wait N            N frames with nothing pressed
//   click X Y         the left button pressed at (X, Y) for one frame, released for one
//   click NAME        the same at the centre of a named sprite (named where its scene builds it)
//   point X Y         the pointer moved to (X, Y), or a named sprite's centre, for one frame
//   hold X Y N        the left button held at (X, Y) for N frames, then released for one
//   right             the right button pressed for one frame, released for one
//   skill N           the wheel turned notch by notch until skill N is selected
//   key NAME          a key (by the game's key names) pressed for one frame, released for one
//   until SCENE [MAX] frames until scene SCENE runs (no fade); fails after MAX (default 5000)
//   shot FILE         saves the last frame as a PNG
//   end [MAX]         frames until the game ends by itself; fails after MAX (default 10000)

#include <string>
#include <vector>

namespace mirelock {

struct ReplayCommand {
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

// Parses a script; on a malformed line returns false with a message naming the line.
bool ParseReplayScript(const std::string &text, std::vector<ReplayCommand> &commands,
                       std::string &error);

} // namespace mirelock
