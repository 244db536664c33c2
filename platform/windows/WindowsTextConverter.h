#pragma once

// CP932 to UTF-8 through Windows' own code-page tables (code page 932 to UTF-16 to UTF-8), with
// the Linux converter's promise: the conversion never fails; a byte that starts no character is
// left out, and a double-byte character cut off at the end is dropped.

#include "platform/sdl/TextConverter.h"

#include <string>

namespace mirelock {

class WindowsTextConverter final : public TextConverter {
public:
    // The text up to its first zero byte, as UTF-8.
    std::string ToUtf8(const std::string &cp932) override;
};

} // namespace mirelock
