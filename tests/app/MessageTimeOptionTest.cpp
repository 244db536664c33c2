// How long messages stay, as the player asks for it: --message-time on the command line and
// message_time under [text] in settings.ini.

#include "OptionCases.h"
#include "app/CommandLine.h"
#include "app/Settings.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

TEST(MessageTimeOption, TheCommandLineTakesReadingOrOriginal) {
    test::ExpectOptionCases<MessagePace>(
        {
            {{}, std::nullopt, ""},
            {{"--message-time", "original"}, MessagePace::Original, ""},
            {{"--message-time=Reading"}, MessagePace::Reading, ""},
            {{"--message-time", "original", "--message-time", "reading"}, MessagePace::Reading, ""},
            {{"--message-time"}, std::nullopt, "'--message-time' needs reading or original"},
            {{"--message-time", "fast"}, std::nullopt, "unknown message time 'fast'"},
            {{"--message-time="}, std::nullopt, "unknown message time ''"},
        },
        [](const CommandLine &command) { return command.overrides.messagePace; });
    EXPECT_NE(CommandLine::Usage().find("--message-time"), std::string::npos);
}

TEST(MessageTimeOption, TheSettingsFileReadsWritesAndMergesIt) {
    const SettingsFile::Parsed parsed =
        SettingsFile::Parse("[text]\nmessage_time = ORIGINAL # as it was\n");
    EXPECT_TRUE(parsed.problems.empty());
    EXPECT_EQ(parsed.settings.messagePace, MessagePace::Original);
    const SettingsFile::Parsed bad = SettingsFile::Parse("[text]\nmessage_time = slow\n");
    EXPECT_EQ(bad.settings.messagePace, MessagePace::Reading);
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_NE(bad.problems[0].find("line 2"), std::string::npos);
    // Only in its section: a key of the same name elsewhere is some later version's.
    EXPECT_EQ(SettingsFile::Parse("message_time = original\n").settings.messagePace,
              MessagePace::Reading);

    // A new file names it; a rewrite changes only its value, or adds its section.
    Settings original;
    original.messagePace = MessagePace::Original;
    EXPECT_EQ(SettingsFile::Parse(SettingsFile::Format(original)).settings, original);
    EXPECT_EQ(SettingsFile::Parse(SettingsFile::Format(Settings{})).settings, Settings{});
    EXPECT_EQ(
        SettingsFile::Rewrite("# mine\n[text]\nmessage_time = reading\n", Settings{}, original),
        "# mine\n[text]\nmessage_time = original\n");
    EXPECT_EQ(SettingsFile::Rewrite("[sound]\nmuted = true\n", Settings{}, original),
              "[sound]\nmuted = true\n\n[text]\nmessage_time = original\n");

    // The command line wins for the run.
    SettingsOverrides overrides;
    overrides.messagePace = MessagePace::Reading;
    EXPECT_EQ(SettingsFile::Merge(original, overrides).messagePace, MessagePace::Reading);
    EXPECT_EQ(SettingsFile::Merge(original, SettingsOverrides{}).messagePace,
              MessagePace::Original);
}

} // namespace
} // namespace mirelock
