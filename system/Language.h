#pragma once

// The languages the game speaks. Japanese is the game's own: its texts are the keys of every
// other language's catalogue, and it needs none.

#include <optional>
#include <string>
#include <string_view>

namespace mirelock {

enum class Language {
    Japanese,
    English,
    SimplifiedChinese,
    Spanish,
};

// Every language the game speaks, its own first.
inline constexpr Language kLanguages[] = {Language::Japanese, Language::English,
                                          Language::SimplifiedChinese, Language::Spanish};

// "ja", "en", "zh_CN" or "es", as the command line, settings.ini and the catalogue files name
// them.
std::string_view LanguageCode(Language language);
// The codes a player may give, as a refusal names them.
inline constexpr char kLanguageChoices[] = "ja, en, zh_CN or es";
// The language of a code as players and systems write it: any case, "_" or "-" before a region
// or script ("zh_CN", "zh-TW", "es-419", "zh-Hans"), an encoding or modifier after it
// ("es_ES.UTF-8", "ja_JP.eucJP"). Empty for another language or a malformed code.
std::optional<Language> ParseLanguage(std::string_view code);
// The language the player's locale asks for: the first of LC_ALL, LC_MESSAGES and LANG that is
// set and not empty decides, read as ParseLanguage reads it; anything it does not know (also C,
// POSIX and no locale at all) is English.
Language LanguageFromLocale(const char *lcAll, const char *lcMessages, const char *lang);

// The compiled catalogue (.mo bytes) of a language; empty for Japanese or a language the build
// carries no catalogue for. Generated at build time from po/.
std::string_view EmbeddedCatalogue(std::string_view code);

} // namespace mirelock
