/*
 * Measures UTF-8 text in CP932 bytes, decoding one character at a time with CharacterAt:
 * Cp932Width sums every width, and Cp932Prefix adds widths until the next one would pass the
 * limit.
 */
#include "system/Cp932Width.h"

namespace mirelock {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// CP932's single-byte characters: ASCII and the half-width katakana U+FF61 to U+FF9F.
std::size_t WidthOf(char32_t code) {
    return code < 0x80 || (code >= 0xFF61 && code <= 0xFF9F) ? 1 : 2;
}

} // namespace

Utf8Character CharacterAt(std::string_view text, std::size_t at) {
    constexpr Utf8Character kBroken{1, 1, 0xFFFD};
    // text[at] is read unchecked, so at must be below text.size().
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        return {1, 1, lead};
    }
    std::size_t bytes = 0;
    char32_t code = 0;
    char32_t least = 0; // the smallest code point that needs this many bytes
    // Leads C0, C1 and F5 to FF, and stray continuation bytes 80 to BF, fall to the broken case.
    if (lead >= 0xC2 && lead <= 0xDF) {
        bytes = 2;
        code = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        bytes = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        bytes = 4;
        code = lead & 0x07;
        least = 0x10000;
    } else {
        return kBroken;
    }
    if (text.size() - at < bytes) {
        return kBroken;
    }
    for (std::size_t i = 1; i < bytes; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(next)) {
            return kBroken;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // Catches overlong forms (E0 80 80 decodes to 0, below 0x800), code points past U+10FFFF and
    // surrogates (ED A0 80 gives U+D800).
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return kBroken;
    }
    // E3 81 82 decodes as 3, then (3 << 6) | 1 = 0xC1, then (0xC1 << 6) | 2 = 0x3042, giving 3
    // bytes and width 2.
    return {bytes, WidthOf(code), code};
}

std::size_t Cp932Width(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = CharacterAt(text, at);
        width += character.width;
        at += character.bytes;
    }
    return width;
}

std::size_t Cp932Prefix(std::string_view text, std::size_t maxWidth) {
    std::size_t width = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const Utf8Character character = CharacterAt(text, at);
        if (width + character.width > maxWidth) {
            break;
        }
        width += character.width;
        at += character.bytes;
    }
    // "aあb" with maxWidth 2: 'a' fits at width 1, but "あ" would make 3, so 1 byte is returned.
    return at;
}

} // namespace mirelock
