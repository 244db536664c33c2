#include "game/TextWrap.h"

#include "system/Cp932Width.h"

#include <algorithm>
#include <string_view>

namespace mirelock {

namespace {

// The bytes of the longest start of word that fits in maxWidth, whole characters only (at least
// one, so that it moves on).
std::size_t FittingPrefix(const std::string &word, int maxWidth,
                          const std::function<int(const std::string &)> &width) {
    std::size_t fits = CharacterAt(word, 0).bytes;
    for (std::size_t n = fits; n < word.size();) {
        n += CharacterAt(word, n).bytes;
        if (width(word.substr(0, n)) > maxWidth) {
            break;
        }
        fits = n;
    }
    return fits;
}

// Kana, ideographs, Hangul and the full-width forms: scripts set without spaces between words.
bool IsEastAsian(char32_t code) {
    return (code >= 0x1100 && code <= 0x11FF) || (code >= 0x2E80 && code <= 0xA4CF) ||
           (code >= 0xAC00 && code <= 0xD7A3) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFE30 && code <= 0xFE4F) || (code >= 0xFF00 && code <= 0xFFEF) ||
           (code >= 0x20000 && code <= 0x3FFFD);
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

// A digit, half or full width: a number is never cut.
bool IsDigitAt(const std::string &text, std::size_t at) {
    const char32_t code = CharacterAt(text, at).code;
    return (code >= '0' && code <= '9') || (code >= U'０' && code <= U'９');
}

template <std::size_t N>
bool IsOneOf(const std::string &text, std::size_t at, const char *const (&set)[N]) {
    const std::string_view character(text.data() + at, CharacterAt(text, at).bytes);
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
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character character = CharacterAt(text, at);
        if (IsEastAsian(character.code)) {
            return false;
        }
        at += character.bytes;
    }
    return true;
}

std::vector<std::string> CutJapaneseLines(const std::string &text, std::size_t lineWidth) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // The character starts that fit on this line, and where the line would end.
        std::vector<std::size_t> starts;
        std::size_t end = at;
        std::size_t width = 0;
        while (end < text.size()) {
            const Utf8Character character = CharacterAt(text, end);
            if (width + character.width > lineWidth) {
                break;
            }
            starts.push_back(end);
            width += character.width;
            end += character.bytes;
        }
        if (starts.empty()) {
            end = at + CharacterAt(text, at).bytes; // a line narrower than one character
        }
        // Pull the cut back while the next line would begin, or this one end, badly; a line
        // keeps at least one character, so a run of marks longer than a line still moves on.
        std::size_t cut = end;
        std::size_t last = starts.size();
        while (cut < text.size() && last > 1) {
            const std::size_t lastStart = starts[last - 1];
            const bool badStart = IsOneOf(text, cut, kNoLineStart);
            const bool badEnd = IsOneOf(text, lastStart, kNoLineEnd);
            const bool inNumber = IsDigitAt(text, cut) && IsDigitAt(text, lastStart);
            if (!badStart && !badEnd && !inNumber) {
                break;
            }
            cut = lastStart;
            --last;
        }
        if (cut < text.size() && last == 1 && cut != end && IsOneOf(text, cut, kNoLineStart)) {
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
        const std::size_t bytes = latin ? 1 : CharacterAt(text, at).bytes;
        const std::string_view mark(text.data() + at, bytes);
        at += bytes;
        bool ends = false;
        if (latin) {
            ends = (mark == "." || mark == "!" || mark == "?") &&
                   (at == text.size() || text[at] == ' ');
        } else if (mark == "。" || mark == "！" || mark == "？") {
            constexpr std::string_view kCloses[] = {"」", "』"};
            for (bool closing = true; closing && at < text.size();) {
                closing = false;
                for (const std::string_view close : kCloses) {
                    if (text.compare(at, close.size(), close) == 0) {
                        at += close.size();
                        closing = true;
                    }
                }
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
