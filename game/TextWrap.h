#pragma once

// Lays out a text for a window whose lines hold a fixed width: a script that puts spaces between
// words breaks its lines at spaces, by the width the text takes when drawn; Japanese (and any
// East Asian text) is cut by its CP932 width (Cp932Width.h) with its own rules for where a line
// may not begin or end.

#include <functional>
#include <string>
#include <vector>

namespace mirelock {

// The lines of text, none wider than maxWidth as measured by width, broken at spaces (the
// space at a break is dropped). A word wider than a whole line is broken between letters, so
// nothing is ever cut off; it is broken between characters, never inside one. An empty text
// gives one empty line.
std::vector<std::string> WrapAtSpaces(const std::string &text, int maxWidth,
                                      const std::function<int(const std::string &)> &width);

// Whether text has no East Asian character (kana, ideographs, Hangul, full-width forms): laid
// out by WrapAtSpaces rather than cut by width.
bool IsLatinText(const std::string &text);

// Japanese cut into lines at most lineWidth CP932 bytes wide, set as Japanese is set: a line never
// begins with closing punctuation or a small kana (、。」ゃっー and their kin), never ends
// with an opening bracket and never cuts a number; the character that would break the rule
// moves to the next line with its neighbour. Cuts fall between characters, never inside one. An
// empty text gives one empty line.
std::vector<std::string> CutJapaneseLines(const std::string &text, std::size_t lineWidth);

// The sentences of a text, each with its closing mark: Japanese ends them with 。！？ (and a
// closing bracket after one), Latin text with . ! ? before a space (the spaces between are
// dropped).
std::vector<std::string> SplitSentences(const std::string &text);

} // namespace mirelock
