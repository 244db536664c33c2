#pragma once

// How the game is drawn on the screen: sharp (every picture and letter at the screen's own
// resolution, from the vector sources) or classic (the 640 x 480 frame, pixel-doubled at whole
// multiples and smoothed elsewhere). The rules of play are the same in both.

#include <optional>
#include <string>

namespace mirelock {

enum class Look { Sharp, Classic };

// "sharp" or "classic".
inline const char *LookName(Look look) {
    return look == Look::Classic ? "classic" : "sharp";
}

// The look a word names, in any case; empty for anything else.
std::optional<Look> ParseLook(const std::string &text);

} // namespace mirelock
