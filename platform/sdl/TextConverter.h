#pragma once

// The piece of the SDL backend that turns the game's CP932 texts into the UTF-8 that fonts and
// message boxes want. On the desktop the C library's iconv does it (Cp932Converter); a browser
// build asks the browser's own decoder. Whatever converts must never fail: what cannot be
// shown of a text is left out, the rest is shown.

#include <string>

namespace mirelock {

class TextConverter {
public:
    virtual ~TextConverter() = default;

    // The text up to its first zero byte, as UTF-8.
    virtual std::string ToUtf8(const std::string &cp932) = 0;
};

} // namespace mirelock
