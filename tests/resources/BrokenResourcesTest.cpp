// The real game on broken resource sets: every case starts, plays a few seconds of frames on the
// real backend (offscreen, null audio output) without crashing, and the sound load report names
// what failed. A resource list that cannot be opened alone ends the game, with its message and
// exit code 1.

#include "app/FrameLoop.h"
#include "game/GAME.h"
#include "platform/linux/LinuxPlatform.h"
#include "resources/ResourceSet.h"
#include "scenes/SceneTable.h"
#include "support/TempDir.h"
#include "system/Cp932Codec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

namespace mirelock {
namespace {

using test::ReadWholeFile;
using test::ResourceSet;
using test::TempDir;

// Starts the real game on the set in dir, runs frames through the logo and into the title, and
// returns the load report.
std::string StartAndPlay(const TempDir &dir, int frames = 200) {
    LinuxPlatform platform(FramePacing::Unpaced, Redraw::Everything);
    EXPECT_EQ(platform.Start(), 0);
    {
        GAME game(platform, dir.Path() + "/image", dir.Path() + "/music", dir.Path() + "/config");
        BuildScenes(game);
        for (int i = 0; i < frames && !game.quit; ++i) {
            RunOneFrame(game);
        }
        EXPECT_GE(game.CurrentScene(), kTitleScene); // the logo went by as usual
    }
    platform.Shutdown();
    return dir.Read("config/sound_error.txt");
}

struct BrokenCase {
    const char *name;
    std::function<void(ResourceSet &, const TempDir &)> breakIt;
    std::vector<std::string> reported; // paths (relative to the temp dir) the report must name
    bool soundsAllLoad = false;        // the report ends with the success line
};

// The case's name, not its bytes, in test names and failure messages.
void PrintTo(const BrokenCase &c, std::ostream *out) {
    *out << c.name;
}

class BrokenResources : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenResources, GameStartsAndReportsWhatFailed) {
    TempDir dir;
    ResourceSet set;
    GetParam().breakIt(set, dir);
    set.Write(dir);
    std::string report = StartAndPlay(dir);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
    for (const std::string &path : GetParam().reported) {
        EXPECT_NE(report.find(dir.Path() + "/" + path + "\r\n"), std::string::npos)
            << path << " not in the report:\n"
            << report;
    }
    if (GetParam().soundsAllLoad) {
        EXPECT_NE(report.find(Utf8ToCp932("音声の読み込みは正常に行われました")), std::string::npos)
            << report;
    } else {
        EXPECT_NE(report.find(Utf8ToCp932("以下の音声ファイルの読み込みに失敗")), std::string::npos)
            << report;
    }
}

std::string Truncated(const std::string &path, std::size_t keep) {
    return ReadWholeFile(path).substr(0, keep);
}

const BrokenCase kCases[] = {
    {"ZeroBytePng",
     [](ResourceSet &s, const TempDir &d) {
         d.Write("image/zero.png", "");
         ResourceSet::SetPath(s.images, "door", d.File("image/zero.png"));
     },
     {},
     true},
    {"TruncatedPng",
     [](ResourceSet &s, const TempDir &d) {
         d.Write("image/cut.png",
                 Truncated(std::string(MIRELOCK_RESOURCE_ROOT) + "/resource/image/wall.png", 200));
         ResourceSet::SetPath(s.images, "wall", d.File("image/cut.png"));
     },
     {},
     true},
    {"TextSavedAsPng",
     [](ResourceSet &s, const TempDir &d) {
         d.Write("image/text.png", "this is not a picture\r\n");
         ResourceSet::SetPath(s.images, "key", d.File("image/text.png"));
     },
     {},
     true},
    {"HugeDimensions",
     [](ResourceSet &s, const TempDir &d) {
         // A valid signature and header claiming 100000 x 100000 pixels, and nothing more.
         const unsigned char header[] = {0x89, 'P',  'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,    0, 0,
                                         13,   'I',  'H', 'D', 'R',  0,    1,    0x86, 0xA0, 0, 1,
                                         0x86, 0xA0, 8,   6,   0,    0,    0,    0,    0,    0, 0};
         d.Write("image/huge.png",
                 std::string(reinterpret_cast<const char *>(header), sizeof header));
         ResourceSet::SetPath(s.images, "floor", d.File("image/huge.png"));
     },
     {},
     true},
    {"TruncatedOggAndMissingFiles",
     [](ResourceSet &s, const TempDir &d) {
         d.Write("music/cut.ogg",
                 Truncated(std::string(MIRELOCK_RESOURCE_ROOT) + "/resource/music/pi.ogg", 300));
         ResourceSet::SetPath(s.sounds, "pi", d.File("music/cut.ogg"));
         ResourceSet::SetPath(s.sounds, "qiv_op", d.Path() + "/music/missing.ogg");
         ResourceSet::SetPath(s.images, "logo", d.Path() + "/image/missing.png");
     },
     {"music/cut.ogg", "music/missing.ogg"}},
    {"UndecodableSound",
     [](ResourceSet &s, const TempDir &d) {
         // A FLAC stream whose header opens (one second of mono audio) but whose frames are
         // noise: nothing of it can be heard, so it is a failed load.
         std::string flac = "fLaC";
         flac += std::string("\x80\x00\x00\x22", 4); // the last block: STREAMINFO, 34 bytes
         flac += std::string("\x10\x00\x10\x00", 4); // block sizes 4096
         flac += std::string(6, '\0');               // frame sizes unknown
         flac += std::string("\x0a\xc4\x40\xf0\x00\x00\xac\x44", 8); // 44100 Hz, 1, 16, 44100
         flac += std::string(16, '\0');                              // no checksum
         flac += std::string("\xff\xf8", 2);
         for (int i = 0; i < 4096; ++i) {
             flac += static_cast<char>(i * 37);
         }
         d.Write("music/noise.flac", flac);
         ResourceSet::SetPath(s.sounds, "get", d.File("music/noise.flac"));
     },
     {"music/noise.flac"}},
    // A name without a path is skipped, so the same name's later row loads as usual.
    {"SoundRowWithoutPath",
     [](ResourceSet &s, const TempDir &) {
         s.sounds.insert(s.sounds.begin(), {"clash", ""});
     },
     {},
     true},
    {"TextSavedAsOgg",
     [](ResourceSet &s, const TempDir &d) {
         d.Write("music/text.ogg", "OggS but not really");
         ResourceSet::SetPath(s.sounds, "clash", d.File("music/text.ogg"));
     },
     {"music/text.ogg"}},
    // Only the first row of each list is read, its path running on into the rest of the file.
    {"LfOnlyLists", [](ResourceSet &s, const TempDir &) { s.lineEnd = "\n"; }, {}},
    {"LineOf70000Bytes",
     [](ResourceSet &s, const TempDir &d) {
         s.extraImageLines = std::string(70000, 'x') + "\t" + d.Path() + "/nowhere.png\r\n";
         s.extraSoundLines = std::string(70000, 'y') + "\t" + d.Path() + "/nowhere.ogg\r\n";
     },
     {"nowhere.ogg"}},
    {"DuplicateNames",
     [](ResourceSet &s, const TempDir &d) {
         d.Write("music/second.ogg", "x");
         s.extraImageLines = "door\t" + d.Path() + "/image/second.png\r\n";
         s.extraSoundLines = "get\t" + d.File("music/second.ogg") + "\r\n";
     },
     {"music/second.ogg"}},
    {"NonAsciiNames",
     [](ResourceSet &s, const TempDir &d) {
         // CP932 for "ドア" and a byte that is not valid in any encoding the game knows.
         s.extraImageLines = "\x83\x68\x83\x41\t" + d.Path() + "/image/door.png\r\n\xff\xfe\t" +
                             d.Path() + "/image/\xff.png\r\n";
         s.extraSoundLines = "\x83\x68\x83\x41\t" + d.Path() + "/music/\x83\x68.ogg\r\n";
     },
     {"music/\x83\x68.ogg"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenResources, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(BrokenResourcesFatal, AListThatCannotBeOpenedEndsTheGameWithExitCodeOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char *cases[] = {"image.txt is a directory", "sound.txt is missing"};
    for (const char *which : cases) {
        TempDir dir;
        ResourceSet set;
        set.Write(dir);
        std::string list;
        if (std::string(which).rfind("image", 0) == 0) {
            std::filesystem::remove(dir.Path() + "/config/image.txt");
            std::filesystem::create_directories(dir.Path() + "/config/image.txt");
            list = "image.txt";
        } else {
            std::filesystem::remove(dir.Path() + "/config/sound.txt");
            list = "sound.txt";
        }
        EXPECT_EXIT(StartAndPlay(dir, 1), ::testing::ExitedWithCode(1), "config/" + list) << which;
        EXPECT_FALSE(dir.Exists("config/sound_error.txt")) << which;
    }
}

TEST(BrokenResourcesFatal, AListOverTheCapSaysWhichAndWhy) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    ResourceSet set;
    set.Write(dir);
    std::filesystem::resize_file(dir.File("config/image.txt"), 1024 * 1024 + 1);
    EXPECT_EXIT(StartAndPlay(dir, 1), ::testing::ExitedWithCode(1),
                "config/image.txt \\(1048577 bytes, over the 1 MiB");
}

} // namespace
} // namespace mirelock
