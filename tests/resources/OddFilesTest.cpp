// The real game, started as a player starts it, on lists that name (or are) files no game should
// read: a FIFO nobody writes to, a folder, a device, a huge sparse file. It must never wait on
// them nor read them whole: it starts, plays, and the sound load report names every sound it
// refused; a list it refuses ends it at once with the usual message and exit code 1.

#include "resources/HeadlessGame.h"
#include "resources/ResourceSet.h"
#include "support/GameProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace mirelock {
namespace {

using namespace std::chrono_literals;
using test::GameBinary;
using test::GameProcess;
using test::ResourceSet;
using test::TempDir;

constexpr long long kHugeBytes = 1LL << 30; // a gigabyte, taking no disk as a sparse file

// A file of size bytes that holds data only at its start (the rest reads as zeros).
void WriteSparse(const std::string &path, const std::string &start, long long size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(write(fd, start.data(), start.size()), static_cast<ssize_t>(start.size()));
    ASSERT_EQ(ftruncate(fd, size), 0);
    close(fd);
}

// A PCM WAV header announcing size bytes of 16-bit mono samples.
std::string WavHeader(long long size) {
    auto le32 = [](long long v) {
        std::string bytes;
        for (int i = 0; i < 4; ++i) {
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
        return bytes;
    };
    const long long data = size - 44;
    return "RIFF" + le32(data + 36) + "WAVEfmt " + le32(16) + std::string("\x01\x00\x01\x00", 4) +
           le32(44100) + le32(88200) + std::string("\x02\x00\x10\x00", 4) + "data" + le32(data);
}

// The game's working folder: resource/config with the lists of set (the rows keep pointing at
// the build's own pictures and sounds unless a case changed them).
struct GameFolder {
    TempDir dir;
    std::string Config(const std::string &name) const {
        return dir.Path() + "/resource/config/" + name;
    }
};

struct OddFileCase {
    const char *name;
    // Points rows of set at odd files made in folder; returns the paths the report must name.
    std::function<std::vector<std::string>(ResourceSet &, const GameFolder &)> make;
};

void PrintTo(const OddFileCase &c, std::ostream *out) {
    *out << c.name;
}

class OddFiles : public ::testing::TestWithParam<OddFileCase> {};

TEST_P(OddFiles, TheGameStartsPlaysAndReportsTheRefusedSounds) {
    ASSERT_FALSE(GameBinary().empty());
    GameFolder folder;
    ResourceSet set;
    const std::vector<std::string> refused = GetParam().make(set, folder);
    set.Write(folder.dir, "resource/config");

    GameProcess game(GameBinary(), test::HeadlessGameOptions(folder.dir.Path()));
    ASSERT_TRUE(game.Started());
    // The report is written once every picture and sound is loaded: a game that waits on a
    // FIFO or reads a gigabyte never gets there.
    const std::string reportPath = folder.Config("sound_error.txt");
    const bool reported =
        test::WaitForStartThenPlay(game, [&] { return !test::ReadWholeFile(reportPath).empty(); });
    ASSERT_TRUE(reported) << "no load report within 10 s; stderr:\n" << game.Stderr();
    // And it plays on: still running a while later (the logo and the title).
    EXPECT_TRUE(game.Running()) << "exit code " << game.ExitCode() << ", signal "
                                << game.TermSignal() << "; stderr:\n"
                                << game.Stderr();

    const std::string report = test::ReadWholeFile(reportPath);
    for (const std::string &path : refused) {
        EXPECT_NE(report.find(path + "\r\n"), std::string::npos) << path << " not in the report:\n"
                                                                 << report;
    }
    test::EndGame(game);
}

const OddFileCase kOddFiles[] = {
    {"FifoAsTitlePictureAndLogo",
     [](ResourceSet &s, const GameFolder &f) {
         const std::string fifo = f.dir.File("odd/picture.fifo");
         EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0);
         ResourceSet::SetPath(s.images, "title", fifo);
         ResourceSet::SetPath(s.images, "logo", fifo);
         return std::vector<std::string>{};
     }},
    {"FifoAsSoundAndMusic",
     [](ResourceSet &s, const GameFolder &f) {
         const std::string fifo = f.dir.File("odd/sound.fifo");
         EXPECT_EQ(mkfifo(fifo.c_str(), 0644), 0);
         ResourceSet::SetPath(s.sounds, "pi", fifo);
         ResourceSet::SetPath(s.sounds, "qiv_op", fifo);
         return std::vector<std::string>{fifo};
     }},
    {"FolderAndDeviceAsPictureAndSound",
     [](ResourceSet &s, const GameFolder &f) {
         const std::string folder = f.dir.Path() + "/odd";
         f.dir.File("odd/x");
         ResourceSet::SetPath(s.images, "wall", folder);
         ResourceSet::SetPath(s.images, "door", "/dev/zero");
         ResourceSet::SetPath(s.sounds, "clash", folder);
         ResourceSet::SetPath(s.sounds, "get", "/dev/zero");
         return std::vector<std::string>{folder, "/dev/zero"};
     }},
    {"HugeSparseSoundAndPicture",
     [](ResourceSet &s, const GameFolder &f) {
         const std::string wav = f.dir.File("odd/huge.wav");
         WriteSparse(wav, WavHeader(kHugeBytes), kHugeBytes);
         ResourceSet::SetPath(s.sounds, "water", wav);
         // A real picture's first bytes, then a gigabyte of nothing.
         const std::string png = f.dir.File("odd/huge.png");
         WriteSparse(png,
                     test::ReadWholeFile(test::BuiltResourceRoot() + "/resource/image/key.png"),
                     kHugeBytes);
         ResourceSet::SetPath(s.images, "key", png);
         return std::vector<std::string>{wav};
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, OddFiles, ::testing::ValuesIn(kOddFiles),
                         [](const auto &info) { return std::string(info.param.name); });

// A list that is not a regular file, or is one of a gigabyte, is refused at once: the usual
// message naming it on stderr (no display for a message box here) and exit code 1.
TEST(OddLists, AListThatIsNoSensibleFileEndsTheGameAtOnceWithItsMessage) {
    ASSERT_FALSE(GameBinary().empty());
    struct Case {
        const char *what;
        const char *list;
        std::function<void(const std::string &)> make;
    };
    const Case cases[] = {
        {"a sparse image list of a gigabyte", "image.txt",
         [](const std::string &path) { WriteSparse(path, "wall\tx.png\r\n", kHugeBytes); }},
        {"a sound list that is a FIFO", "sound.txt",
         [](const std::string &path) { EXPECT_EQ(mkfifo(path.c_str(), 0644), 0); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder folder;
        ResourceSet().Write(folder.dir, "resource/config");
        unlink(folder.Config(c.list).c_str());
        c.make(folder.Config(c.list));

        GameProcess game(GameBinary(), test::HeadlessGameOptions(folder.dir.Path()));
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(game.WaitForExit(10s)) << "still running after 10 s";
        EXPECT_EQ(game.ExitCode(), 1);
        EXPECT_NE(game.Stderr().find("resource/config/" + std::string(c.list)), std::string::npos)
            << game.Stderr();
    }
}

} // namespace
} // namespace mirelock
