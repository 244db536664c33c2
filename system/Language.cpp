#include "system/Language.h"

namespace mirelock {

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
    for (Language language : kLanguages) {
        if (code == LanguageCode(language)) {
            return language;
        }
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
