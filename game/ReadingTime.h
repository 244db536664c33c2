#pragma once

// How long a player needs to read a message. An escape game's clues are its texts, so a message
// stays up until it could be read at an easy pace, and never shorter than the time the scene
// asked for. The pace is counted in characters, at a rate per script:
//   - Japanese: 8 characters a second. Silent reading of mixed kanji and kana runs at about
//     8 to 10 characters a second for adults; a game's text, read while the eye comes back from
//     the room, sits at the slow end.
//   - Chinese: 6 characters a second. Each character is a syllable and most often a word or half
//     of one, with no kana spelling out endings, so the same message takes about a quarter fewer
//     characters than in Japanese; adults read Simplified Chinese silently at about 6 to 9 a
//     second (subtitles allow 9), and the game sits at the slow end again. A message then stays
//     about as long as its Japanese original.
//   - Latin letters (English, Spanish): 15 characters a second, spaces included: the pace of
//     comfortable game dialogue, slower than the 17 to 20 that subtitles for adults allow.
//     Spanish says the same in some 15 to 25 % more letters than English, read at the same rate
//     per letter: its messages stay longer by as much, which is what its readers need.
// Each text also gets half a second to find it: the eye is on the object just clicked.
// A Japanese or Chinese game's text in plain ASCII (a label, a number) is read as Latin letters.

#include "system/Language.h"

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
    static constexpr int kChinesePerSecond = 6;  // characters
    static constexpr int kLatinPerSecond = 15;   // characters, spaces included
};

// Characters in a text (UTF-8): each character counts once, whatever its bytes.
int CharacterCount(const std::string &text);

// Frames of 60 a second a reader of language needs for text; 0 for a text with nothing to read
// (empty, or the blank some rooms show to clear their window).
int ReadingFrames(const std::string &text, Language language);

// The setting's words: "reading" or "original"; empty for anything else.
const char *MessagePaceName(MessagePace pace);

} // namespace mirelock
