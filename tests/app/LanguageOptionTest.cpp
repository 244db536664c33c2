// The language the player asks for: --language on the command line, language in settings.ini,
// and the choice on the title screen remembered there.

#include "OptionCases.h"
#include "app/CommandLine.h"
#include "app/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace mirelock {
namespace {

using test::TempDir;

// The command line and settings.ini each take a language in the many forms players write, and the
// rest of the test checks that choices made on the title screen are written back where they count.
TEST(LanguageOption, TheCommandLineTakesEveryLanguageAsPlayersWriteIt) {
    // Region and script tags map to the one language the game has for them, so zh-TW reads as
    // Simplified Chinese and es-419 as Spanish. A repeated option keeps its last value, and an
    // empty value after '=' is refused as an unknown language rather than taken as no choice.
    test::ExpectOptionCases<Language>(
        {
            {{}, std::nullopt, ""},
            {{"--language", "en"}, Language::English, ""},
            {{"--language=ja"}, Language::Japanese, ""},
            {{"--language", "ja", "--language", "en"}, Language::English, ""},
            {{"--language", "zh_CN"}, Language::SimplifiedChinese, ""},
            {{"--language=zh-TW"}, Language::SimplifiedChinese, ""},
            {{"--language", "es-419"}, Language::Spanish, ""},
            {{"--language"}, std::nullopt, "'--language' needs ja, en, zh_CN or es"},
            {{"--language", "fr"}, std::nullopt, "unknown language 'fr'"},
            {{"--language="}, std::nullopt, "unknown language ''"},
        },
        [](const CommandLine &command) { return command.overrides.language; });
    EXPECT_NE(CommandLine::Usage().find("--language"), std::string::npos);
}

TEST(LanguageOption, TheSettingsFileReadsWritesAndMergesIt) {
    // The value EN gives English, and a top-level key ahead of [window] does not stop that
    // section's scale from applying.
    const SettingsFile::Parsed parsed = SettingsFile::Parse("language = EN\n[window]\nscale = 2\n");
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.settings.language, Language::English);
    EXPECT_EQ(parsed.settings.scale, 2);
    // Locale-style values such as es_ES.UTF-8 and script tags such as zh-Hans are accepted as
    // well.
    EXPECT_EQ(SettingsFile::Parse("language = es_ES.UTF-8\n").settings.language, Language::Spanish);
    EXPECT_EQ(SettingsFile::Parse("language = zh-Hans\n").settings.language,
              Language::SimplifiedChinese);
    const SettingsFile::Parsed bad =
        SettingsFile::Parse("language = klingon\n[sound]\nmuted = true\n");
    EXPECT_EQ(bad.settings.language, std::nullopt);
    EXPECT_TRUE(bad.settings.muted) << "a bad line costs only itself";
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_NE(bad.problems[0].find("line 1"), std::string::npos);
    EXPECT_NE(bad.problems[0].find("ja, en, zh_CN or es"), std::string::npos) << bad.problems[0];
    // Only at the top: a key of the same name in a section is some later version's.
    EXPECT_EQ(SettingsFile::Parse("[window]\nlanguage = x\n").settings.language, std::nullopt);

    // A rewrite puts a new language where it counts, before the first section, and keeps the rest.
    Settings english;
    english.language = Language::English;
    // Rewrite takes the old settings and the new ones. With no language before, the new line goes
    // after the leading comment, and a blank line separates it from [window].
    const std::string rewritten =
        SettingsFile::Rewrite("# mine\n[window]\nscale = 2\n", Settings{}, english);
    EXPECT_EQ(rewritten, "# mine\nlanguage = en\n\n[window]\nscale = 2\n");
    EXPECT_EQ(SettingsFile::Parse(rewritten).settings.language, Language::English);
    Settings japanese;
    japanese.language = Language::Japanese;
    // With a language already at the top, the second rewrite replaces that line in place and adds
    // nothing else.
    EXPECT_EQ(SettingsFile::Rewrite(rewritten, english, japanese),
              "# mine\nlanguage = ja\n\n[window]\nscale = 2\n");
    // A language written by hand as players write it is replaced by the code the game writes.
    Settings chinese;
    chinese.language = Language::SimplifiedChinese;
    EXPECT_EQ(SettingsFile::Rewrite("language = es-MX\n", english, chinese), "language = zh_CN\n");

    // Format followed by Parse must give back the defaults and every language in kLanguages
    // unchanged.
    EXPECT_EQ(SettingsFile::Parse(SettingsFile::Format(Settings{})).settings, Settings{});
    for (const Language language : kLanguages) {
        Settings settings;
        settings.language = language;
        EXPECT_EQ(SettingsFile::Parse(SettingsFile::Format(settings)).settings, settings);
    }
    Settings remembered;
    remembered.language = Language::Japanese;
    SettingsOverrides overrides;
    overrides.language = Language::English;
    // A language from the command line wins over the remembered one, and an empty override keeps
    // the file's.
    EXPECT_EQ(SettingsFile::Merge(remembered, overrides).language, Language::English);
    EXPECT_EQ(SettingsFile::Merge(remembered, {}).language, Language::Japanese);
}

TEST(LanguageOption, TheTitlesChoiceIsRememberedWithTheOtherSettings) {
    // The path is in a fresh temporary folder, so Load starts with no file and gives the defaults.
    TempDir folder;
    const std::string path = folder.Path() + "/settings.ini";
    std::ostringstream warnings;
    SettingsFile file(path, warnings);
    file.Load();
    ASSERT_TRUE(file.RememberMuted(true));
    ASSERT_TRUE(file.RememberLanguage(Language::English));
    // A second SettingsFile on the same path shows that the later RememberLanguage kept the muted
    // setting written before it.
    SettingsFile again(path, warnings);
    const Settings loaded = again.Load();
    EXPECT_EQ(loaded.language, Language::English);
    EXPECT_TRUE(loaded.muted);
    EXPECT_TRUE(warnings.str().empty()) << warnings.str();
}

} // namespace
} // namespace mirelock
