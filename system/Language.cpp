#include "system/Language.h"

namespace mirelock {

std::string_view LanguageCode(Language language) {
    return language == Language::Japanese ? "ja" : "en";
}

std::optional<Language> ParseLanguage(std::string_view code) {
    if (code == "ja") {
        return Language::Japanese;
    }
    if (code == "en") {
        return Language::English;
    }
    return std::nullopt;
}

Language LanguageFromLocale(const char *lcAll, const char *lcMessages, const char *lang) {
    for (const char *value : {lcAll, lcMessages, lang}) {
        if (value && *value) {
            return std::string_view(value).starts_with("ja") ? Language::Japanese
                                                             : Language::English;
        }
    }
    return Language::English;
}

Language OtherLanguage(Language language) {
    return language == Language::Japanese ? Language::English : Language::Japanese;
}

} // namespace mirelock
