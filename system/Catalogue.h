#pragma once

// One language's texts, keyed by the Japanese text exactly as the game holds it (UTF-8).
// The catalogue is a GNU gettext .mo file compiled from po/<language>.po at build time; the game
// carries it in its binary, so every backend has it without a file to find. A text without an
// entry stays Japanese. A text that counts something has plural forms, chosen by the rule the
// catalogue's header names (PluralRule).

#include "system/PluralRule.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mirelock {

// Marks a literal without Japanese that the game draws on screen ("start", "F3"): it is a
// catalogue key like every Japanese text, which the checks that compare the catalogues with the
// game find by its characters, and such a literal by this mark.
constexpr const char *DrawnText(const char *text) {
    return text;
}

class Catalogue {
public:
    // An empty catalogue: every text stays as it is.
    Catalogue() = default;

    // Reads a .mo file (either byte order). A damaged or truncated file gives the entries read
    // before the damage, never a read outside the bytes: false then says so.
    bool Load(std::string_view mo);

    // The translation of text, or text itself when there is none.
    const std::string &Translate(const std::string &text) const;
    // The translation, or nullptr.
    const std::string *Find(std::string_view text) const;
    // The form of a counted text for count n, as gettext's ngettext: the entry is keyed by the
    // Japanese pair (singular, plural); without one, singular for 1 and plural otherwise.
    const std::string &TranslatePlural(const std::string &singular, const std::string &plural,
                                       unsigned long n) const;
    const PluralRule &Rule() const { return rule; }

    std::size_t Size() const { return texts.size(); }
    // Every key, for the checks that compare the catalogue with the game's texts.
    template <typename Visit> void ForEach(Visit visit) const {
        for (const auto &[key, text] : texts) {
            visit(key, text);
        }
    }

private:
    std::unordered_map<std::string, std::string> texts;
    // Keyed by singular, a zero byte and plural, as the .mo file writes the pair.
    std::unordered_map<std::string, std::vector<std::string>> counted;
    PluralRule rule;
};

} // namespace mirelock
