#include "system/Catalogue.h"

#include <algorithm>
#include <cstdint>

namespace mirelock {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kMagicSwapped = 0xde120495;

// The .mo header and its tables are 32-bit words, in the byte order of the machine that wrote
// the file; the magic number says which.
class Words {
public:
    Words(std::string_view bytes, bool swapped) : bytes(bytes), swapped(swapped) {}

    bool Read(std::uint64_t offset, std::uint32_t &out) const {
        if (offset + 4 > bytes.size()) {
            return false;
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<unsigned char>(bytes[offset + i]);
            const int shift = swapped ? 8 * (3 - i) : 8 * i;
            value |= static_cast<std::uint32_t>(byte) << shift;
        }
        out = value;
        return true;
    }

    // The string of a table row (length, offset), bounds checked.
    bool String(std::uint64_t row, std::string_view &out) const {
        std::uint32_t length = 0;
        std::uint32_t offset = 0;
        if (!Read(row, length) || !Read(row + 4, offset) ||
            std::uint64_t{offset} + length > bytes.size()) {
            return false;
        }
        out = bytes.substr(offset, length);
        return true;
    }

private:
    std::string_view bytes;
    bool swapped;
};

} // namespace

bool Catalogue::Load(std::string_view mo) {
    texts.clear();
    counted.clear();
    rule = PluralRule();
    std::uint32_t magic = 0;
    if (!Words(mo, false).Read(0, magic) || (magic != kMagic && magic != kMagicSwapped)) {
        return false;
    }
    const Words words(mo, magic == kMagicSwapped);
    std::uint32_t count = 0;
    std::uint32_t originals = 0;
    std::uint32_t translations = 0;
    if (!words.Read(8, count) || !words.Read(12, originals) || !words.Read(16, translations)) {
        return false;
    }
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string_view key;
        std::string_view text;
        if (!words.String(originals + 8 * i, key) || !words.String(translations + 8 * i, text)) {
            return false;
        }
        // The empty key holds the catalogue's header; a key with a context (EOT inside) is
        // nothing the game asks for; a key with a zero byte is a counted text's pair, its text
        // the forms one after another.
        if (key.empty()) {
            rule = PluralRule::FromHeader(text);
        } else if (key.find('\x04') != std::string_view::npos) {
            continue;
        } else if (key.find('\0') != std::string_view::npos) {
            const auto [entry, fresh] = counted.try_emplace(std::string(key));
            if (!fresh) {
                continue; // a key written twice: the first counts, as for the other texts
            }
            std::vector<std::string> &forms = entry->second;
            std::size_t start = 0;
            while (start <= text.size()) {
                const std::size_t end = std::min(text.find('\0', start), text.size());
                forms.emplace_back(text.substr(start, end - start));
                start = end + 1;
            }
        } else {
            texts.emplace(std::string(key), std::string(text.substr(0, text.find('\0'))));
        }
    }
    return true;
}

const std::string *Catalogue::Find(std::string_view text) const {
    if (texts.empty()) {
        return nullptr;
    }
    const auto it = texts.find(std::string(text));
    return it == texts.end() ? nullptr : &it->second;
}

const std::string &Catalogue::TranslatePlural(const std::string &singular,
                                              const std::string &plural, unsigned long n) const {
    const auto it = counted.find(singular + '\0' + plural);
    if (it != counted.end()) {
        const std::size_t form = rule.Select(n);
        // A form the translator left empty (or a header promising more forms than written)
        // falls back to the Japanese, as gettext does.
        if (form < it->second.size() && !it->second[form].empty()) {
            return it->second[form];
        }
    }
    return n == 1 ? singular : plural;
}

const std::string &Catalogue::Translate(const std::string &text) const {
    const std::string *found = Find(text);
    return found ? *found : text;
}

} // namespace mirelock
