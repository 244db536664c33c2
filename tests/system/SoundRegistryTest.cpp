/*
 * Tests SoundRegistry against a fake platform over a temporary folder. Each test writes the sound
 * list as raw bytes, builds the registry, and then checks one of three things: the report file it
 * leaves, its handle map, or the calls the fake audio recorded. The fixture puts two loadable
 * files in the music folder before any test runs, so any other listed path fails to load.
 * WriteList must come before Build, because the registry reads the list and writes its report
 * while it is being constructed.
 */
#include "system/SoundRegistry.h"

#include "platform/fake/FakePlatform.h"
#include "support/TempDir.h"
#include "system/Cp932Codec.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mirelock {
namespace {

using test::TempDir;

// Every expected report starts with this line, and the loop below compares each case against the
// same stamp, so repeated builds in one test all see this one time.
const std::string kStamp = "2015/03/02/09:05:03\r\n"; // the fake clock's start time
// The report bodies are compared byte for byte after conversion from CP932, so they keep the CR LF
// line ends the game writes.
const std::string kFailHeader = "以下の音声ファイルの読み込みに失敗\r\n";
const std::string kAllLoaded = "音声の読み込みは正常に行われました\r\n";
const std::string kNothingListed =
    "読み込める音声は\r\nresource/music/\r\nにはありませんでした\r\n";

// A resource set with two sound files that load and one path that does not exist.
class SoundRegistryTest : public ::testing::Test {
protected:
    // dir is declared before platform, so it is constructed first and its Path already exists when
    // the platform is built over it.
    SoundRegistryTest() : platform(dir.Path()) {
        dir.Write("resource/music/door.wav", "RIFF");
        dir.Write("resource/music/clash.ogg", "OggS");
    }

    // Overwrites the list file in place, so one fixture can rewrite it before each Build.
    void WriteList(const std::string &bytes) { dir.Write("resource/config/sound.txt", bytes); }
    // Returns the registry by value; tests that only need the report ignore it.
    SoundRegistry Build() { return SoundRegistry(platform, "resource/music", "resource/config"); }
    // The report as the game wrote it, stored in CP932, read back as UTF-8.
    std::string Report() { return Cp932ToUtf8(dir.Read("resource/config/sound_error.txt")); }

    TempDir dir;
    FakePlatform platform;
};

// One row of the report table; what labels the case in failure output through SCOPED_TRACE.
struct ReportCase {
    const char *what;
    std::string list;
    std::string report; // after the time stamp line
};

// In the LF-only case the list has no CR LF, so it is one line split only on tabs: the path field
// is "resource/music/door.wav\nclash", which fails to load and is written back with its LF turned
// into CR LF.
TEST_F(SoundRegistryTest, WritesTheLoadReportForEachKindOfList) {
    const std::vector<ReportCase> cases = {
        {"all loaded",
         "door_moving\tresource/music/door.wav\r\nclash\tresource/music/clash.ogg\tnote\r\n",
         kAllLoaded},
        {"empty list", "", kNothingListed},
        {"only empty lines", "\r\n\r\n\r\n", kNothingListed},
        {"a duplicate name: the first row wins, the second is reported",
         "clash\tresource/music/clash.ogg\r\nclash\tresource/music/door.wav\r\n",
         kFailHeader + "resource/music/door.wav\r\n"},
        {"two failed files: one header, both paths in list order",
         "a\tresource/music/missing.ogg\r\nb\tresource/music/door.wav\r\n"
         "c\tresource/music/gone.wav\r\n",
         kFailHeader + "resource/music/missing.ogg\r\nresource/music/gone.wav\r\n"},
        {"a name without a path is skipped: its later row with a path loads",
         "door_moving\r\ndoor_moving\tresource/music/door.wav\r\n", kAllLoaded},
        {"LF-only line ends: one row whose path runs on, its line feed written as CR LF",
         "door_moving\tresource/music/door.wav\nclash\tresource/music/clash.ogg\n",
         kFailHeader + "resource/music/door.wav\r\nclash\r\n"},
    };
    // Each case rebuilds in the same folder, and the equality check shows the new report replaces
    // the previous case's rather than adding to it.
    for (const ReportCase &c : cases) {
        SCOPED_TRACE(c.what);
        WriteList(c.list);
        Build();
        EXPECT_EQ(Report(), kStamp + c.report);
    }
}

// The duplicate "clash" keeps clash.ogg, and "lost" is still stored although it failed, which
// gives two entries in the map.
TEST_F(SoundRegistryTest, KeepsTheFirstFileOfADuplicateAndTheFailedHandleOfAMissingOne) {
    WriteList("clash\tresource/music/clash.ogg\r\nclash\tresource/music/door.wav\r\n"
              "lost\tresource/music/missing.ogg\r\n");
    SoundRegistry sounds = Build();

    ASSERT_EQ(sounds.handles.size(), 2u);
    EXPECT_EQ(platform.audio.soundPaths.at(sounds.handles.at("clash")), "resource/music/clash.ogg");
    // A failed load leaves a handle of zero or below under its name instead of dropping the name.
    EXPECT_LE(sounds.handles.at("lost"), 0);
    EXPECT_EQ(platform.audio.soundPaths.size(), 1u); // the duplicate's file was never loaded
    // the platform's answer for a failed handle
    EXPECT_EQ(sounds.Play("lost", PlayType::Once, PlayStart::FromTop), -1);
}

// Creating a file beneath the report's path turns that path into a folder, so writing the report
// fails; Build must still finish and playback must still work.
TEST_F(SoundRegistryTest, StartUpGoesOnWhenTheReportCannotBeWritten) {
    WriteList("door_moving\tresource/music/door.wav\r\n");
    dir.File("resource/config/sound_error.txt/x"); // the report's path is a folder

    SoundRegistry sounds = Build();

    EXPECT_EQ(sounds.Play("door_moving", PlayType::Once, PlayStart::FromTop), 0);
    EXPECT_TRUE(platform.writtenFiles.empty());
}

// No list is written here, so the registry's constructor throws FatalExit, and the check
// afterwards shows no report was created first.
TEST_F(SoundRegistryTest, AMissingListIsFatalAndWritesNoReport) {
    try {
        Build();
        FAIL() << "a missing list must end the game";
    } catch (const FatalExit &exit) {
        EXPECT_EQ(exit.code, 1);
        EXPECT_EQ(exit.message,
                  "[ERROR]ファイルオープンに失敗しました.\n>resource/config/sound.txt");
    }
    EXPECT_FALSE(dir.Exists("resource/config/sound_error.txt"));
}

// op is the name the fake audio records for the call, matched against each recorded entry below.
struct NamedCall {
    const char *op;
    std::function<int(SoundRegistry &, const std::string &)> call;
};

TEST_F(SoundRegistryTest, OperationsByNameReachThePlatformOnlyForRegisteredNames) {
    WriteList("clash\tresource/music/clash.ogg\r\n");
    SoundRegistry sounds = Build();
    const int clash = sounds.handles.at("clash");
    const std::vector<NamedCall> calls = {
        {"play",
         [](SoundRegistry &s, const std::string &n) {
             return s.Play(n, PlayType::Looped, PlayStart::Resume);
         }},
        {"stop", [](SoundRegistry &s, const std::string &n) { return s.Stop(n); }},
        {"volume", [](SoundRegistry &s, const std::string &n) { return s.SetVolume(128, n); }},
        {"loop", [](SoundRegistry &s, const std::string &n) { return s.SetLoopPosition(900, n); }},
    };
    // For each operation, unknown names return -1 without reaching the fake audio, and the
    // registered name reaches it once, with the registry's handle.
    for (const NamedCall &c : calls) {
        SCOPED_TRACE(c.op);
        // Clearing the record before each operation makes index 0 below this operation's own call.
        platform.audio.sounds.clear();

        EXPECT_EQ(c.call(sounds, "Clash"), -1); // names are case-sensitive
        EXPECT_EQ(c.call(sounds, ""), -1);
        EXPECT_TRUE(platform.audio.sounds.empty());
        EXPECT_EQ(sounds.handles.size(), 1u);

        EXPECT_EQ(c.call(sounds, "clash"), 0);
        ASSERT_EQ(platform.audio.sounds.size(), 1u);
        EXPECT_EQ(platform.audio.sounds[0].op, c.op);
        EXPECT_EQ(platform.audio.sounds[0].sound, clash);
    }
    // The arguments pass through unchanged, volume first and name second.
    EXPECT_EQ(platform.audio.soundVolumes.at(clash), 128);
}

} // namespace
} // namespace mirelock
