#include "game/TextWrap.h"

#include <algorithm>

namespace mirelock {

namespace {

// The longest start of word that fits in maxWidth (at least one letter, so that it moves on).
std::size_t FittingPrefix(const std::string &word, int maxWidth,
                          const std::function<int(const std::string &)> &width) {
    std::size_t fits = 1;
    for (std::size_t n = 2; n <= word.size(); ++n) {
        if (width(word.substr(0, n)) > maxWidth) {
            break;
        }
        fits = n;
    }
    return fits;
}

} // namespace

std::vector<std::string> WrapAtSpaces(const std::string &text, int maxWidth,
                                      const std::function<int(const std::string &)> &width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find(' ', at), text.size());
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) {
            continue; // runs of spaces collapse
        }
        const std::string joined = line.empty() ? word : line + ' ' + word;
        if (width(joined) <= maxWidth) {
            line = joined;
            continue;
        }
        if (!line.empty()) {
            lines.push_back(line);
            line.clear();
        }
        while (width(word) > maxWidth) {
            const std::size_t cut = FittingPrefix(word, maxWidth, width);
            lines.push_back(word.substr(0, cut));
            word.erase(0, cut);
        }
        line = word;
    }
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

bool IsLatinText(const std::string &text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace mirelock
