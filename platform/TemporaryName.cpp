#include "platform/TemporaryName.h"

namespace mirelock {

namespace {

constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Whether a suffix is one of ours: six letters and digits, with a capital, a small letter and a
// digit among them, which no word a player would give a copy ("backup", "old") has.
bool IsTemporarySuffix(const std::string &suffix) {
    if (suffix.size() != TemporaryName::kSuffixLength ||
        suffix.find_first_not_of(kLetters) != std::string::npos) {
        return false;
    }
    bool capital = false, small = false, digit = false;
    for (const char c : suffix) {
        capital = capital || (c >= 'A' && c <= 'Z');
        small = small || (c >= 'a' && c <= 'z');
        digit = digit || (c >= '0' && c <= '9');
    }
    return capital && small && digit;
}

} // namespace

// 64 bits wide everywhere: the page's and Windows' long has 32, where the shift below would
// leave no randomness and no name would ever be one of ours.
TemporaryName::TemporaryName(std::uint64_t processId, const void *place) {
    static std::uint64_t counter = 0;
    seed = processId * 2654435761u ^ reinterpret_cast<std::uintptr_t>(place) ^ ++counter * 40503u;
}

std::string TemporaryName::Next(const std::string &name) {
    while (true) {
        std::string suffix;
        for (std::size_t i = 0; i < kSuffixLength; ++i) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            suffix += kLetters[(seed >> 33) % (sizeof kLetters - 1)];
        }
        if (IsTemporarySuffix(suffix)) { // the next run must be able to tell it for a leftover
            return name + "." + suffix;
        }
    }
}

bool TemporaryName::IsTemporaryOf(const std::string &entry, const std::string &name) {
    return entry.size() == name.size() + 1 + kSuffixLength &&
           entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '.' &&
           IsTemporarySuffix(entry.substr(name.size() + 1));
}

} // namespace mirelock
