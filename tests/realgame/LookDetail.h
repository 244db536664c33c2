#pragma once

// In a 1920 x 1440 full screen every game pixel covers a 3 x 3 block of the screen. The classic
// look fills each such block with one colour, as the 640 x 480 frame pixel-tripled; the sharp
// look draws the pictures and the letters at the screen's own pixels, with detail inside the
// blocks. Read off a game's window on that screen, by the Linux game's test and by the tool that
// checks the Windows game under Wine (look_detail), so that both judge the same pixels alike.

#include "realgame/PrivateDisplay.h"

#include <functional>
#include <optional>
#include <string>

namespace mirelock::test {

constexpr int kDetailScale = 3;
constexpr int kDetailScreenWidth = 640 * kDetailScale;
constexpr int kDetailScreenHeight = 480 * kDetailScale;

// How many of the 3 x 3 blocks of the title's tiger and its capsule (32000 blocks), and of the
// message area (70400 blocks), hold more than one colour; -1 where the screen could not be read.
struct LookDetail {
    int title = -1;
    int message = -1;
};

// From the title on: waits for it (at most kStartBound), counts its blocks, clicks start and
// then the glass of floor 1 with the first skill until a message says it is too thick (while
// `running` holds, at most kStartBound: however loaded the machine, floor 1 is there by then),
// and counts the message's blocks. Empty, with `failure` said, when the title or the message did
// not come.
std::optional<LookDetail> ReadLookDetail(PrivateDisplay &screen, unsigned long window,
                                         const std::function<bool()> &running,
                                         std::string &failure);

// What is wrong with the counts for the look ("sharp" or "classic"); empty when they are its
// own: many detailed blocks in the sharp look, none in the classic one.
std::string LookDetailFault(const std::string &look, const LookDetail &detail);

} // namespace mirelock::test
