#include "system/Language.h"

#include <cctype>

namespace mirelock {

namespace {

char LowerAscii(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether the rest of a code after its two letters is a well-formed tail: region or script
// subtags ("_CN", "-419", "-Hans-CN"), then an optional encoding and modifier as locales carry
// them (".UTF-8", "@euro"). Anything else (a space, an empty subtag) is a typing slip, not a
// language we should guess at.
bool WellFormedTail(std::string_view tail) {
    const std::size_t dot = tail.find_first_of(".@");
    std::string_view subtags = tail.substr(0, dot);
    while (!subtags.empty()) {
        if (subtags[0] != '_' && subtags[0] != '-') {
            return false;
        }
        subtags.remove_prefix(1);
        const std::size_t end = subtags.find_first_of("_-");
        const std::string_view subtag = subtags.substr(0, end);
        if (subtag.empty() || subtag.size() > 8) {
            return false;
        }
        for (char c : subtag) {
            if (!IsAsciiAlnum(c)) {
                return false;
            }
        }
        subtags.remove_prefix(subtag.size());
    }
    if (dot == std::string_view::npos) {
        return true;
    }
    // An encoding or modifier: printable, no spaces, and not empty.
    const std::string_view rest = tail.substr(dot + 1);
    if (rest.empty()) {
        return false;
    }
    for (char c : rest) {
        if (!IsAsciiAlnum(c) && c != '-' && c != '_' && c != '.' && c != '@') {
            return false;
        }
    }
    return true;
}

} // namespace

std::string_view LanguageCode(Language language) {
    switch (language) {
    case Language::Japanese:
        return "ja";
    case Language::SimplifiedChinese:
        return "zh_CN";
    case Language::Spanish:
        return "es";
    case Language::English:
        break;
    }
    return "en";
}

std::optional<Language> ParseLanguage(std::string_view code) {
    if (code.size() < 2 || !WellFormedTail(code.substr(2))) {
        return std::nullopt;
    }
    // Every Chinese, Traditional too (zh_TW, zh_HK, zh-Hant): the game carries Simplified
    // Chinese only, and a reader of Traditional characters reads Simplified far more easily than
    // English or Japanese.
    struct Primary {
        char letters[2];
        Language language;
    };
    constexpr Primary kPrimaries[] = {
        {{'j', 'a'}, Language::Japanese},
        {{'e', 'n'}, Language::English},
        {{'z', 'h'}, Language::SimplifiedChinese},
        {{'e', 's'}, Language::Spanish},
    };
    for (const Primary &primary : kPrimaries) {
        if (LowerAscii(code[0]) == primary.letters[0] &&
            LowerAscii(code[1]) == primary.letters[1]) {
            return primary.language;
        }
    }
    return std::nullopt;
}

Language LanguageFromLocale(const char *lcAll, const char *lcMessages, const char *lang) {
    for (const char *value : {lcAll, lcMessages, lang}) {
        if (value && *value) {
            return ParseLanguage(value).value_or(Language::English);
        }
    }
    return Language::English;
}

} // namespace mirelock
