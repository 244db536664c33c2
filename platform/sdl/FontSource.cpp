/*
 * Sorts the game's face names into kinds by case-folded substring tests, and picks the script
 * whose faces draw each language.
 */
#include "platform/sdl/FontSource.h"

#include <algorithm>
#include <cctype>

namespace mirelock {

namespace {

// In C++20 u8 literals are char8_t, so their bytes are viewed as char to search std::string.
const char *Utf8(const char8_t *text) {
    return reinterpret_cast<const char *>(text);
}

bool Contains(const std::string &text, const char *part) {
    return text.find(part) != std::string::npos;
}

} // namespace

Script ScriptOf(Language language) {
    return language == Language::SimplifiedChinese ? Script::SimplifiedChinese : Script::Japanese;
}

FaceKind FontSource::KindOf(const std::string &faceUtf8) {
    std::string lower = faceUtf8;
    // Only ASCII letters change; the UTF-8 bytes of Japanese names pass through untouched.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Serif is tested first, so "MS 明朝" is serif, while "Sans Serif" falls through to the later
    // checks.
    if (Contains(lower, Utf8(u8"明朝")) || Contains(lower, "mincho") || Contains(lower, "times") ||
        (Contains(lower, "serif") && !Contains(lower, "sans"))) {
        return FaceKind::JapaneseSerif;
    }
    if (Contains(lower, "consolas") || Contains(lower, "courier") || Contains(lower, "mono")) {
        return FaceKind::Monospace;
    }
    return FaceKind::JapaneseSans;
}

} // namespace mirelock
