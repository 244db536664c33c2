#pragma once

// One language's texts, keyed by the Japanese text exactly as the game holds it (CP932 bytes).
// The catalogue is a GNU gettext .mo file compiled from po/<language>.po at build time, with
// keys and texts converted to the game's text encoding; the game carries it in its binary, so
// every backend has it without a file to find. A text without an entry stays Japanese.

#include <string>
#include <string_view>
#include <unordered_map>

namespace mirelock {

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

    std::size_t Size() const { return texts.size(); }
    // Every key, for the checks that compare the catalogue with the game's texts.
    template <typename Visit> void ForEach(Visit visit) const {
        for (const auto &[key, text] : texts) {
            visit(key, text);
        }
    }

private:
    std::unordered_map<std::string, std::string> texts;
};

} // namespace mirelock
