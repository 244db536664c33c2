// The remembered settings: where they live, how the file is read and written, and what a
// damaged file does.

#include "app/Settings.h"

#include "app/SettingsFileOnDisk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace mirelock {
namespace {

// The Linux-style path uses XDG_CONFIG_HOME only when it is set, non-empty and absolute; otherwise
// it falls back to HOME/.config. With no usable HOME either, the result is "", which means no
// settings file at all.
TEST(SettingsFile, DefaultPathFollowsTheConfigurationFolder) {
    struct Case {
        const char *xdg;
        const char *home;
        const char *path;
    };
    const Case cases[] = {
        {"/xdg", "/home/tiger", "/xdg/mirelock/settings.ini"},
        {nullptr, "/home/tiger", "/home/tiger/.config/mirelock/settings.ini"},
        {"", "/home/tiger", "/home/tiger/.config/mirelock/settings.ini"},
        {"relative/config", "/home/tiger", "/home/tiger/.config/mirelock/settings.ini"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    // The trace prints "(unset)" for a null pointer, so a failing case can be told apart from an
    // empty variable.
    for (const Case &c : cases) {
        EXPECT_EQ(SettingsFile::DefaultPath(c.xdg, c.home), c.path)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST(SettingsFile, DefaultPathOnWindowsIsInTheRoamingApplicationData) {
    struct Case {
        const char *appData;
        const char *path;
    };
    const Case cases[] = {
        {"C:\\Users\\tiger\\AppData\\Roaming",
         "C:\\Users\\tiger\\AppData\\Roaming\\MIRELOCK\\settings.ini"},
        {"d:/Roaming/", "d:/Roaming/MIRELOCK\\settings.ini"},
        {"\\\\server\\profiles\\tiger", "\\\\server\\profiles\\tiger\\MIRELOCK\\settings.ini"},
        {nullptr, ""},
        {"", ""},
        {"Roaming", ""},
        {"C:Roaming", ""},
        {"\\Roaming", ""},
        {"\\\\", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SettingsFile::DefaultPathWindows(c.appData), c.path)
            << (c.appData ? c.appData : "(unset)");
    }
}

TEST(SettingsFile, ReadsWhatAPlayerMightWrite) {
    struct Case {
        const char *text;
        Settings expected;
    };
    // Settings braces list fullscreen, scale and muted in that order, and scale 0 stands for auto.
    // For example, scale=auto under [window] reads as {true, 0, false}.
    const Case cases[] = {
        {"", {}},
        {"[window]\nfullscreen = true\nscale = 3\n[sound]\nmuted = true\n", {true, 3, true}},
        {"[window]\r\nfullscreen=TRUE\r\nscale=auto\r\n", {true, 0, false}},
        {"; comment\n# comment\n\n  [ Window ]  \n  Scale =  2  \n", {false, 2, false}},
        {"[sound]\nmuted = yes\n[window]\nfullscreen = on\n", {true, 0, true}},
        {"[window]\nscale = 2\nscale = 4\n", {false, 4, false}},
        {"[WINDOW]\nlook = Classic\n", {.look = Look::Classic}},
        {"[window]\nlook = classic\nlook = sharp\n", {}},
        // Settings and sections of a later version are skipped, not refused.
        {"[window]\nborderless = maybe\n[controller]\ndeadzone = 0.2\n", {}},
        // A key outside its section is not the setting.
        {"fullscreen = true\n[sound]\nscale = 3\nlook = classic\n", {}},
        {"[window]\nfullscreen = false", {}},
    };
    for (const Case &c : cases) {
        const SettingsFile::Parsed parsed = SettingsFile::Parse(c.text);
        // The streamed message runs only when the expectation fails, so problems.front() is
        // reached only when the vector is not empty.
        EXPECT_TRUE(parsed.problems.empty()) << c.text << ": " << parsed.problems.front();
        EXPECT_EQ(parsed.settings, c.expected) << c.text;
    }
}

TEST(SettingsFile, SkipsABadLineSayingWhereAndKeepsTheRest) {
    struct Case {
        std::string text;
        const char *problem;
    };
    // The case with the unclosed "[window" counts as one problem, not two. Its scale = 2 then sits
    // outside any section, so it is skipped quietly, as the expected scale 0 below shows.
    const Case cases[] = {
        {"[window]\nfullscreen = sometimes\n", "line 2: fullscreen must be true or false"},
        {"[window]\nscale = 0\n", "line 2: scale must be auto or a whole number from 1 to 16"},
        {"[window]\nscale = 17\n", "line 2: scale"},
        {"[window]\nscale = -1\n", "line 2: scale"},
        {"[window]\nscale =\n", "line 2: scale"},
        {"[window]\nscale = 99999999999999999999\n", "line 2: scale"},
        {"[sound]\nmuted = 2\n", "line 2: muted must be true or false"},
        {"[window]\nlook = blurry\n", "line 2: look must be sharp or classic"},
        {"[window]\nlook =\n", "line 2: look"},
        {"[window]\nscale = 2 three\n", "line 2: scale"},
        {"[window\nscale = 2\n", "line 1: a section name without its closing ']'"},
        {"\n\nfullscreen true\n", "line 3: neither a section, a setting nor a comment"},
    };
    for (const Case &c : cases) {
        // Each bad line beside good ones: the good ones still apply.
        const SettingsFile::Parsed parsed = SettingsFile::Parse(c.text + "[sound]\nmuted = true\n");
        ASSERT_EQ(parsed.problems.size(), 1u) << c.text;
        EXPECT_NE(parsed.problems[0].find(c.problem), std::string::npos)
            << c.text << ": " << parsed.problems[0];
        // No bad line sets anything, so only muted from the appended section differs from the
        // defaults.
        EXPECT_EQ(parsed.settings, (Settings{false, 0, true})) << c.text;
    }
}

TEST(SettingsFile, WrittenTextReadsBackTheSame) {
    // The list includes scale 16, the top of the accepted range, and a non-default look.
    for (const Settings &settings : {Settings{}, Settings{true, 5, true},
                                     Settings{false, 16, false}, Settings{.look = Look::Classic}}) {
        const SettingsFile::Parsed parsed = SettingsFile::Parse(SettingsFile::Format(settings));
        EXPECT_TRUE(parsed.problems.empty());
        EXPECT_EQ(parsed.settings, settings);
    }
}

TEST(SettingsFile, OptionsWinOverTheFile) {
    const Settings remembered{true, 3, true};
    EXPECT_EQ(SettingsFile::Merge(remembered, {}), remembered);
    // Overrides braces list fullscreen, then scale. An empty optional leaves the remembered value,
    // so {false, nullopt} changes fullscreen alone.
    EXPECT_EQ(SettingsFile::Merge(remembered, {false, std::nullopt}), (Settings{false, 3, true}));
    EXPECT_EQ(SettingsFile::Merge(remembered, {std::nullopt, 1}), (Settings{true, 1, true}));
    EXPECT_EQ(SettingsFile::Merge({}, {true, 2}), (Settings{true, 2, false}));
    EXPECT_EQ(SettingsFile::Merge(remembered, {.look = Look::Classic}).look, Look::Classic);
    EXPECT_EQ(SettingsFile::Merge({.look = Look::Classic}, {}).look, Look::Classic);
}

TEST_F(SettingsFileOnDisk, AMissingFileGivesTheDefaultsQuietlyAndIsWrittenOnTheFirstChange) {
    SettingsFile file(Path(), warnings);
    EXPECT_EQ(file.Load(), Settings{});
    EXPECT_FALSE(folder.Exists("config"));
    // Changing to the settings already held writes nothing, so no folder is created for a player
    // who never changes anything.
    EXPECT_TRUE(file.Change(Settings{})); // nothing changed: nothing written
    EXPECT_FALSE(folder.Exists("config"));

    EXPECT_TRUE(file.Change(Settings{true, 0, false}));
    EXPECT_EQ(folder.Read("config/mirelock/settings.ini"),
              SettingsFile::Format(Settings{true, 0, false}));
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.ini"}); // no temporary left
    EXPECT_EQ(warnings.str(), "");

    SettingsFile again(Path(), warnings);
    EXPECT_EQ(again.Load(), (Settings{true, 0, false}));
}

TEST_F(SettingsFileOnDisk, AFileThatIsNoSettingsFileIsIgnoredWithOneLineAndNeverReplaced) {
    // A player's file grown past what a settings file can be, one with a NUL in it, and bytes
    // that were never text: each may still be someone's, so no change of the game's replaces it.
    std::string large = "language = en\n[window]\nscale = 3 # mine\n";
    // The text grows until it passes 10 MiB, while its first lines stay a valid settings file.
    while (large.size() <= 10 * 1024 * 1024) {
        large += "# a comment the player wrote, many times over\n";
    }
    std::string noise(4096, '\0');
    // A fixed seed makes the noise the same bytes on every run.
    unsigned state = 12345;
    for (char &byte : noise) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    struct Case {
        const char *name;
        std::string text;
        const char *why;
    };
    const Case cases[] = {
        {"too large", large, "too large"},
        {"a NUL", std::string("[window]\nscale = 2\0\n", 19), "binary data"},
        {"random bytes", noise, "binary data"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        warnings.str("");
        folder.Write("config/mirelock/settings.ini", c.text);
        SettingsFile file(Path(), warnings);
        EXPECT_EQ(file.Load(), Settings{});
        EXPECT_EQ(WarningLines(), 1);
        EXPECT_NE(warnings.str().find(Path()), std::string::npos) << warnings.str();
        ExpectChangesHeldButNotSaved(file, c.why);
        // EXPECT_TRUE on the comparison means a failure does not print the 10 MiB text.
        EXPECT_TRUE(folder.Read("config/mirelock/settings.ini") == c.text);
    }
}

TEST_F(SettingsFileOnDisk, AFileThePlayerMadeReadOnlyIsReadButNeverRewritten) {
    // The folder stays writable, so a rename over the file would succeed: only the file's own
    // mode (its read-only attribute on Windows) says it is not to be changed.
    const std::string text = "language = ja\n[window]\nscale = 3 # mine\n";
    folder.Write("config/mirelock/settings.ini", text);
    namespace fs = std::filesystem;
    fs::permissions(Path(),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    SettingsFile file(Path(), warnings);
    // A read-only file is still read in full and gives no warning. Only saving is refused.
    EXPECT_EQ(file.Load(), (Settings{.scale = 3, .language = Language::Japanese}));
    EXPECT_EQ(warnings.str(), "");
    ExpectChangesHeldButNotSaved(file, "read-only");
    EXPECT_EQ(folder.Read("config/mirelock/settings.ini"), text);
    EXPECT_EQ(fs::status(Path()).permissions() & fs::perms::owner_write, fs::perms::none);
    fs::permissions(Path(), fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(SettingsFileOnDisk, AFailedWriteSaysSoOnceAndKeepsTheSettingsForThisRun) {
    // A regular file named config blocks creating the folder, so every save must fail.
    folder.Write("config", "a file where the folder should be");
    SettingsFile file(Path(), warnings);
    EXPECT_EQ(file.Load(), Settings{}); // the folder cannot exist, so neither can the file
    EXPECT_FALSE(file.Change(Settings{true, 0, false}));
    EXPECT_EQ(WarningLines(), 1);
    EXPECT_NE(warnings.str().find("cannot save the settings"), std::string::npos);
    // The failed save still keeps the new settings for this run.
    EXPECT_EQ(file.Remembered(), (Settings{true, 0, false}));
}

TEST_F(SettingsFileOnDisk, EachLineStandsOnItsOwnAndARewriteKeepsEveryOtherLine) {
    struct Case {
        const char *name;
        std::string text;
        Settings read;
        int warnings;      // lines on stderr, each naming its line
        std::string after; // the file after the player turns full screen on
    };
    // A rewrite puts a missing key at the end of its section, before the blank line ahead of the
    // next section. It follows the file's CR LF endings, keeps a trailing comment, and changes
    // only the last of repeated keys. If the section is missing, it adds the section after a blank
    // line, ending an unterminated last line first.
    const Case cases[] = {
        {"a mistyped line is skipped, the rest applies",
         "[window]\nscale = 1\n[sound]\nmuted = true\nmuted = ture\n",
         {false, 1, true},
         1,
         "[window]\nscale = 1\nfullscreen = true\n[sound]\nmuted = true\nmuted = ture\n"},
        {"a byte-order mark and CR LF line ends",
         "\xEF\xBB\xBF[window]\r\nscale = 2\r\nfullscreen = no\r\n",
         {false, 2, false},
         0,
         "\xEF\xBB\xBF[window]\r\nscale = 2\r\nfullscreen = true\r\n"},
        {"a comment after a value",
         "[window]\nscale = 3 # three\nfullscreen = off ; for now\n",
         {false, 3, false},
         0,
         "[window]\nscale = 3 # three\nfullscreen = true ; for now\n"},
        {"comments, unknown keys and sections stay",
         "# mine\n[window]\nborderless = maybe\n\n[later]\nfullscreen = 7\n",
         {},
         0,
         "# mine\n[window]\nborderless = maybe\nfullscreen = true\n\n[later]\nfullscreen = 7\n"},
        {"the last of repeated keys is the one that counts and changes",
         "[window]\nfullscreen = false\nfullscreen = false\n",
         {},
         0,
         "[window]\nfullscreen = false\nfullscreen = true\n"},
        {"a section made for a setting that has none",
         "[sound]\nmuted = false",
         {},
         0,
         "[sound]\nmuted = false\n\n[window]\nfullscreen = true\n"},
    };
    for (const Case &c : cases) {
        warnings.str("");
        folder.Write("config/mirelock/settings.ini", c.text);
        SettingsFile file(Path(), warnings);
        EXPECT_EQ(file.Load(), c.read) << c.name;
        EXPECT_EQ(WarningLines(), c.warnings) << c.name << ": " << warnings.str();
        EXPECT_TRUE(file.RememberFullscreen(true)) << c.name;
        EXPECT_EQ(folder.Read("config/mirelock/settings.ini"), c.after) << c.name;
        // The rewrite itself prints nothing: the count is unchanged, so a bad line kept in the
        // file is not reported a second time.
        EXPECT_EQ(WarningLines(), c.warnings) << c.name << ": " << warnings.str();
    }
    // The bad line is named with its number.
    folder.Write("config/mirelock/settings.ini", "[sound]\n\nmuted = ture\n");
    warnings.str("");
    SettingsFile file(Path(), warnings);
    file.Load();
    EXPECT_NE(warnings.str().find("line 3"), std::string::npos) << warnings.str();
}

TEST_F(SettingsFileOnDisk, TheLookThePlayerSwitchesToIsRememberedInTheWindowSection) {
    folder.Write("config/mirelock/settings.ini",
                 "[window]\nscale = 2 # mine\n\n[sound]\nmuted = true\n");
    SettingsFile file(Path(), warnings);
    file.Load();
    // The new look goes after scale, inside [window], and before the blank line that precedes
    // [sound]. Switching back replaces that same line.
    EXPECT_TRUE(file.RememberLook(Look::Classic));
    EXPECT_EQ(folder.Read("config/mirelock/settings.ini"),
              "[window]\nscale = 2 # mine\nlook = classic\n\n[sound]\nmuted = true\n");
    EXPECT_TRUE(file.RememberLook(Look::Sharp));
    EXPECT_EQ(folder.Read("config/mirelock/settings.ini"),
              "[window]\nscale = 2 # mine\nlook = sharp\n\n[sound]\nmuted = true\n");
    SettingsFile again(Path(), warnings);
    // Settings{false, 2, true} leaves the look at its default, which matches the sharp look just
    // saved.
    EXPECT_EQ(again.Load(), (Settings{false, 2, true}));
    EXPECT_EQ(warnings.str(), "");
}

TEST(SettingsFileNowhere, WithoutAFolderNothingIsReadOrWritten) {
    std::ostringstream warnings;
    // An empty path means there is no place to keep settings. Load gives the defaults, Change
    // reports success while keeping the values in memory, and nothing is written to stderr.
    SettingsFile file("", warnings);
    EXPECT_EQ(file.Load(), Settings{});
    EXPECT_TRUE(file.Change(Settings{true, 2, true}));
    EXPECT_EQ(file.Remembered(), (Settings{true, 2, true}));
    EXPECT_EQ(warnings.str(), "");
}

} // namespace
} // namespace mirelock
