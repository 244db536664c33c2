#pragma once

// Lays out a text in Latin letters for a window whose lines hold a fixed width: lines break at
// spaces, by the width the text takes when drawn. (The game's Japanese texts are cut by bytes
// instead; see MessageWindow.)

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

} // namespace mirelock
