/*
 * Lowercases the word, then compares it with the name of each look in turn, so the first name that
 * matches gives the look and anything else gives none.
 */
#include "platform/Look.h"

#include <algorithm>
#include <cctype>

namespace mirelock {

std::optional<Look> ParseLook(const std::string &text) {
    std::string value = text;
    // Casting each byte to unsigned char keeps bytes above 127 valid for tolower.
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Look look : {Look::Sharp, Look::Classic}) {
        if (value == LookName(look)) {
            return look;
        }
    }
    return std::nullopt;
}

} // namespace mirelock
