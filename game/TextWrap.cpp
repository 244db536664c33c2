#include "game/TextWrap.h"

#include <algorithm>
#include <string_view>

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

// Characters a Japanese line may not begin with: closing brackets and punctuation, the
// prolonged sound mark, iteration marks and the small kana.
constexpr const char *kNoLineStart[] = {
    "、", "。", "，", "．", "・", "：", "；", "？", "！", "゛", "゜", "ヽ", "ヾ", "ゝ", "ゞ", "々",
    "ー", "’",  "”",  "）", "〕", "］", "｝", "〉", "》", "」", "』", "】", "…",  "‥",  "ぁ", "ぃ",
    "ぅ", "ぇ", "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ",
    "ョ", "ヮ", "ヵ", "ヶ", ")",  "]",  "}",  ",",  ".",  "!",  "?",  ":",  ";",
};
// Characters a Japanese line may not end with: the opening brackets.
constexpr const char *kNoLineEnd[] = {"‘",  "“",  "（", "〔", "［", "｛", "〈",
                                      "《", "「", "『", "【", "(",  "[",  "{"};

// A digit, half or full width (０ to ９ are 0x824F to 0x8258 in CP932): a number is never cut.
bool IsDigitAt(const std::string &text, std::size_t at, std::size_t bytes) {
    const auto first = static_cast<unsigned char>(text[at]);
    if (bytes == 1) {
        return first >= '0' && first <= '9';
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    return first == 0x82 && second >= 0x4F && second <= 0x58;
}

template <std::size_t N>
bool IsOneOf(const std::string &text, std::size_t at, std::size_t bytes,
             const char *const (&set)[N]) {
    const std::string_view character(text.data() + at, bytes);
    for (const char *member : set) {
        if (character == member) {
            return true;
        }
    }
    return false;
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

std::size_t Cp932CharacterBytes(const std::string &text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    return lead && at + 1 < text.size() ? 2 : 1;
}

std::vector<std::string> CutJapaneseLines(const std::string &text, std::size_t lineBytes) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // The character starts that fit on this line, and where the line would end.
        std::vector<std::size_t> starts;
        std::size_t end = at;
        while (end < text.size() && end + Cp932CharacterBytes(text, end) - at <= lineBytes) {
            starts.push_back(end);
            end += Cp932CharacterBytes(text, end);
        }
        if (starts.empty()) {
            end = at + Cp932CharacterBytes(text, at); // a line narrower than one character
        }
        // Pull the cut back while the next line would begin, or this one end, badly; a line
        // keeps at least one character, so a run of marks longer than a line still moves on.
        std::size_t cut = end;
        std::size_t last = starts.size();
        while (cut < text.size() && last > 1) {
            const std::size_t lastStart = starts[last - 1];
            const bool badStart = IsOneOf(text, cut, Cp932CharacterBytes(text, cut), kNoLineStart);
            const bool badEnd =
                IsOneOf(text, lastStart, Cp932CharacterBytes(text, lastStart), kNoLineEnd);
            const bool inNumber = IsDigitAt(text, cut, Cp932CharacterBytes(text, cut)) &&
                                  IsDigitAt(text, lastStart, Cp932CharacterBytes(text, lastStart));
            if (!badStart && !badEnd && !inNumber) {
                break;
            }
            cut = lastStart;
            --last;
        }
        if (cut < text.size() && last == 1 && cut != end &&
            (IsOneOf(text, cut, Cp932CharacterBytes(text, cut), kNoLineStart))) {
            cut = end; // nothing on this line could carry the mark: cut where it fits
        }
        lines.push_back(text.substr(at, cut - at));
        at = cut;
    }
    if (lines.empty()) {
        lines.emplace_back();
    }
    return lines;
}

std::vector<std::string> SplitSentences(const std::string &text) {
    std::vector<std::string> sentences;
    const bool latin = IsLatinText(text);
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t bytes = latin ? 1 : Cp932CharacterBytes(text, at);
        const std::string_view mark(text.data() + at, bytes);
        at += bytes;
        bool ends = false;
        if (latin) {
            ends = (mark == "." || mark == "!" || mark == "?") &&
                   (at == text.size() || text[at] == ' ');
        } else if (mark == "。" || mark == "！" || mark == "？") {
            while (at < text.size() &&
                   (text.compare(at, 2, "」") == 0 || text.compare(at, 2, "』") == 0)) {
                at += 2;
            }
            ends = true;
        }
        if (ends || at == text.size()) {
            sentences.push_back(text.substr(start, at - start));
            while (latin && at < text.size() && text[at] == ' ') {
                ++at;
            }
            start = at;
        }
    }
    return sentences;
}

} // namespace mirelock
