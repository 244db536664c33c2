/*
 * Converts text between CP932 and UTF-8. Both directions pass ASCII through unchanged, map
 * half-width katakana by a fixed offset, and look every other character up in sorted pair tables
 * by binary search. Anything without an entry becomes U+FFFD when decoding and '?' when encoding.
 * Decoding only ever produces code points up to U+FFFF, so AppendUtf8 needs no four-byte form.
 */
#include "system/Cp932Codec.h"

#include "system/Cp932Table.h"
#include "system/Cp932Width.h"

#include <algorithm>

namespace mirelock {

namespace {

// CP932's half-width katakana: the single bytes 0xA1 to 0xDF are U+FF61 to U+FF9F.
constexpr unsigned kKatakanaByte = 0xA1;
// The offset is plain arithmetic: byte 0xB1 becomes U+FF61 + 0x10 = U+FF71, and back.
constexpr char32_t kKatakanaFirst = 0xFF61;
constexpr char32_t kKatakanaLast = 0xFF9F;

// The partner of key in a table sorted by `from`; 0 when it has none.
std::uint16_t Look(const Cp932Pair *table, std::size_t count, std::uint16_t key) {
    const Cp932Pair *end = table + count;
    // lower_bound needs the table sorted by from; it returns the first pair not below key, which
    // is a match only if its from equals key.
    const Cp932Pair *found = std::lower_bound(
        table, end, key, [](const Cp932Pair &pair, std::uint16_t k) { return pair.from < k; });
    return found != end && found->from == key ? found->to : 0;
}

void AppendUtf8(std::string &out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // Two bytes for U+0080 to U+07FF: U+00E9 gives 0xC0|3 = 0xC3 and 0x80|0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Three bytes: U+FF61 gives 0xEF, 0xBD, 0xA1.
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string Cp932ToUtf8(std::string_view cp932) {
    std::string out;
    out.reserve(cp932.size());
    for (std::size_t at = 0; at < cp932.size(); ++at) {
        const auto byte = static_cast<unsigned char>(cp932[at]);
        if (byte < 0x80) {
            out += static_cast<char>(byte);
            continue;
        }
        if (byte >= kKatakanaByte && byte <= kKatakanaByte + (kKatakanaLast - kKatakanaFirst)) {
            AppendUtf8(out, kKatakanaFirst + (byte - kKatakanaByte));
            continue;
        }
        std::uint16_t code = 0;
        // A lead byte at the very end has no trail byte to pair with and becomes U+FFFD.
        if (at + 1 < cp932.size()) {
            const auto pair =
                static_cast<std::uint16_t>((byte << 8) | static_cast<unsigned char>(cp932[at + 1]));
            code = Look(kCp932ToUnicode, kCp932PairCount, pair);
        }
        if (code != 0) {
            ++at; // the trail byte is taken; otherwise it is read again on its own
        }
        AppendUtf8(out, code != 0 ? code : char32_t{0xFFFD});
    }
    return out;
}

std::string Utf8ToCp932(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Character character = CharacterAt(utf8, at);
        at += character.bytes;
        const char32_t code = character.code;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code >= kKatakanaFirst && code <= kKatakanaLast) {
            out += static_cast<char>(kKatakanaByte + (code - kKatakanaFirst));
        } else if (const std::uint16_t spelt = code <= 0xFFFF
                                                   ? Look(kUnicodeToCp932, kUnicodePairCount,
                                                          static_cast<std::uint16_t>(code))
                                                   : 0;
                   spelt != 0) {
            // The lead byte is written first, then the trail byte.
            out += static_cast<char>(spelt >> 8);
            out += static_cast<char>(spelt & 0xFF);
        } else {
            out += '?';
        }
    }
    return out;
}

} // namespace mirelock
