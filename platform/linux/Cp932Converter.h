#pragma once

// Game texts are CP932 bytes (the message window cuts its lines by bytes); fonts and message
// boxes want UTF-8. The conversion never fails: a byte that starts no character is left out,
// and a double-byte character cut off at the end (half of it in the text) is dropped, so
// whatever can be shown of a text is shown.

#include "platform/sdl/TextConverter.h"

#include <string>

namespace mirelock {

class Cp932Converter final : public TextConverter {
public:
    Cp932Converter();
    ~Cp932Converter() override;
    Cp932Converter(const Cp932Converter &) = delete;
    Cp932Converter &operator=(const Cp932Converter &) = delete;

    // The text up to its first zero byte, as UTF-8.
    std::string ToUtf8(const std::string &cp932) override;

private:
    void *converter; // iconv_t; (iconv_t)-1 when the C library has no CP932 tables
};

} // namespace mirelock
