#pragma once

// How long a player needs to read a message. An escape game's clues are its texts, so a message
// stays up until it could be read at an easy pace, and never shorter than the time the scene
// asked for. The pace is counted in characters, at a rate per script:
//   - Japanese: 8 characters a second. Silent reading of mixed kanji and kana runs at about
//     8 to 10 characters a second for adults; a game's text, read while the eye comes back from
//     the room, sits at the slow end.
//   - Latin letters: 15 characters a second, spaces included: the pace of comfortable game
//     dialogue, slower than the 17 to 20 that subtitles for adults allow.
// Each text also gets half a second to find it: the eye is on the object just clicked.

#include <string>

namespace mirelock {

// Whether messages stay as long as their words need, or exactly the fixed times the scenes give
// (the original timing, for those who want it).
enum class MessagePace {
    Reading,
    Original,
};

struct ReadingRate {
    static constexpr int kLeadFrames = 30;       // finding the text
    static constexpr int kJapanesePerSecond = 8; // characters
    static constexpr int kLatinPerSecond = 15;   // characters, spaces included
};

// Characters in a text (UTF-8): each character counts once, whatever its bytes.
int CharacterCount(const std::string &text);

// Frames of 60 a second a reader needs for text; 0 for a text with nothing to read (empty, or the
// blank some rooms show to clear their window).
int ReadingFrames(const std::string &text);

// The setting's words: "reading" or "original"; empty for anything else.
const char *MessagePaceName(MessagePace pace);

} // namespace mirelock
