#pragma once

// The game's texts are UTF-8, but its message window keeps the original's measure: a line holds
// 40 bytes of code page 932 (CP932), in which ASCII and half-width katakana take one byte and
// every other character two. Japanese is cut where it always was, and any other script gets the
// same measure: a character CP932 lacks counts as two, one full-width cell.

#include <cstddef>
#include <string_view>

namespace mirelock {

// One character of a UTF-8 text.
struct Utf8Character {
    std::size_t bytes = 1; // its UTF-8 bytes, at least 1
    std::size_t width = 1; // its CP932 bytes
    char32_t code = 0;     // its code point; U+FFFD for a byte that starts no character
};

// The character that starts at `at` (less than text.size()). A byte that starts no well-formed
// character (a stray continuation byte, a sequence cut short by the end or by another byte, an
// overlong form, a surrogate) is a character of its own, one byte wide, so that a broken text is
// still walked to its end without reading past it.
Utf8Character CharacterAt(std::string_view text, std::size_t at);

// The CP932 bytes of a whole text.
std::size_t Cp932Width(std::string_view text);

// The bytes of the longest start of text at most maxWidth CP932 bytes wide, ending between two
// characters.
std::size_t Cp932Prefix(std::string_view text, std::size_t maxWidth);

} // namespace mirelock
