#pragma once

// CP932 to UTF-8 in a web page. Emscripten's C library has no CP932 tables (its iconv knows
// Shift_JIS but not the Windows additions such as circled digits); the browser's own decoder
// for "shift_jis" is the Windows form, CP932. Bytes that start no character come back as
// U+FFFD and are left out, as the desktop's conversion leaves them out.

#include "platform/sdl/TextConverter.h"

namespace mirelock {

class BrowserTextConverter final : public TextConverter {
public:
    std::string ToUtf8(const std::string &cp932) override;
};

} // namespace mirelock
