#pragma once

// Lays out a text in Latin letters for a window whose lines hold a fixed width: lines break at
// spaces, by the width the text takes when drawn; and Japanese, cut by bytes with its own rules
// for where a line may not begin or end.

#include <functional>
#include <string>
#include <vector>

namespace mirelock {

// The lines of text, none wider than maxWidth as measured by width, broken at spaces (the
// space at a break is dropped). A word wider than a whole line is broken between letters, so
// nothing is ever cut off. An empty text gives one empty line.
std::vector<std::string> WrapAtSpaces(const std::string &text, int maxWidth,
                                      const std::function<int(const std::string &)> &width);

// Whether text is plain ASCII: laid out by WrapAtSpaces rather than cut by bytes.
bool IsLatinText(const std::string &text);

// Bytes of the CP932 character that starts at `at`: 2 for a lead byte with its trail, else 1.
std::size_t Cp932CharacterBytes(const std::string &text, std::size_t at);

// Japanese (CP932) cut into lines of at most lineBytes, set as Japanese is set: a line never
// begins with closing punctuation or a small kana (、。」ゃっー and their kin), never ends
// with an opening bracket and never cuts a number; the character that would break the rule
// moves to the next line with its neighbour. Cuts fall between characters, never inside one. An
// empty text gives one empty line.
std::vector<std::string> CutJapaneseLines(const std::string &text, std::size_t lineBytes);

// The sentences of a text, each with its closing mark: Japanese ends them with 。！？ (and a
// closing bracket after one), Latin text with . ! ? before a space (the spaces between are
// dropped).
std::vector<std::string> SplitSentences(const std::string &text);

} // namespace mirelock
