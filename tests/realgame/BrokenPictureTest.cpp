// A broken picture in place of the title: the game shows its window, leaves the picture out,
// names it once on stderr, and one SIGTERM ends it by its normal road, whether the picture's
// turn to be drawn has come or not. Each picture is the real title with a few bytes changed, as
// a damaged download or disk leaves it.

#include "platform/PngCheck.h"
#include "realgame/PrivateDisplay.h"
#include "realgame/RealGame.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <time.h>

namespace mirelock::test {
namespace {

namespace fs = std::filesystem;

std::string BuiltTitle() {
    std::ifstream in(fs::path(MIRELOCK_RESOURCE_ROOT) / "resource" / "image" / "title.png",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::uint32_t Be32(const std::string &png, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(png[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8 |
           static_cast<unsigned char>(png[at + 3]);
}

void PutBe32(std::string &png, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        png[at + i] = static_cast<char>(value >> (24 - 8 * i));
    }
}

// Where the first chunk of this type starts (its length field).
std::size_t FindChunk(const std::string &png, const char *type) {
    std::size_t at = 8;
    while (png.compare(at + 4, 4, type) != 0) {
        at += 12 + Be32(png, at);
    }
    return at;
}

// The checksum of the chunk at `at` made right again, as a tool that repairs files would.
void RepairCrc(std::string &png, std::size_t at) {
    const std::uint32_t length = Be32(png, at);
    PutBe32(
        png, at + 8 + length,
        PngCheck::Crc(reinterpret_cast<const unsigned char *>(png.data()) + at + 4, 4 + length));
}

struct BrokenPicture {
    const char *name;
    std::string (*make)(std::string png);
};

void PrintTo(const BrokenPicture &c, std::ostream *out) {
    *out << c.name;
}

const BrokenPicture kPictures[] = {
    // One byte: the chunk after the header claims 134 MB.
    {"ChunkLengthPastTheEnd",
     [](std::string png) {
         png[33] = '\x08';
         return png;
     }},
    {"CutInTheSecondChunk", [](std::string png) { return png.substr(0, 45); }},
    {"CutInTheImageData", [](std::string png) { return png.substr(0, png.size() / 2); }},
    {"WrongChecksum",
     [](std::string png) {
         png[FindChunk(png, "IDAT") + 20] ^= 0x5A;
         return png;
     }},
    {"BrokenImageDataWithRepairedChecksum",
     [](std::string png) {
         const std::size_t data = FindChunk(png, "IDAT");
         for (std::size_t i = 8; i < 8 + 64; ++i) {
             png[data + 8 + i] = static_cast<char>(i * 29);
         }
         RepairCrc(png, data);
         return png;
     }},
    {"Empty", [](std::string) { return std::string(); }},
    {"HugeSizeWithRepairedChecksum",
     [](std::string png) {
         PutBe32(png, 16, 100000);
         PutBe32(png, 20, 100000);
         RepairCrc(png, 8);
         return png;
     }},
    {"ZeroSizeWithRepairedChecksum",
     [](std::string png) {
         PutBe32(png, 16, 0);
         PutBe32(png, 20, 0);
         RepairCrc(png, 8);
         return png;
     }},
};

// The game folder with its own copy of the picture folder (links to the built pictures), the
// title replaced.
void ReplaceTitle(const GameFolder &folder, const std::string &bytes) {
    const fs::path images = fs::path(folder.Path()) / "resource" / "image";
    const fs::path built = fs::read_symlink(images);
    fs::remove(images);
    fs::create_directory(images);
    for (const auto &entry : fs::directory_iterator(built)) {
        if (entry.path().filename() != "title.png") {
            fs::create_symlink(entry.path(), images / entry.path().filename());
        }
    }
    std::ofstream(images / "title.png", std::ios::binary) << bytes;
}

void Pause(int milliseconds) {
    const timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1'000'000L};
    nanosleep(&pause, nullptr);
}

enum class Moment {
    OnTheLogo,  // the title not drawn yet: its decoding may still be under way
    OnTheTitle, // the logo skipped: the title's turn to be drawn has come
};

class BrokenTitle : public ::testing::TestWithParam<std::tuple<BrokenPicture, Moment>> {};

TEST_P(BrokenTitle, GameRunsAndEndsOnOneSigterm) {
    const auto &[picture, moment] = GetParam();
    PrivateDisplay screen(1024, 768);
    if (!screen.Ready()) {
        GTEST_SKIP() << "no X server could be started";
    }
    GameFolder folder;
    ReplaceTitle(folder, picture.make(BuiltTitle()));
    auto game = StartGame(folder, screen.Name());
    const unsigned long window = screen.WaitForWindow("MIRELOCK", kStartBound);
    ASSERT_NE(window, 0u) << game->Stderr();
    bool named = false;
    if (moment == Moment::OnTheTitle) {
        Pause(500);
        screen.Press(window, "z");
        // The picture is named once it has been looked at (loaded, decoded or drawn).
        named = game->WaitUntil(
            [&game] { return game->Stderr().find("title.png") != std::string::npos; },
            std::chrono::milliseconds(kStartBound));
    }
    Pause(1000);
    game->Signal(SIGTERM);
    const bool ended = game->WaitForExit(kEndBound);
    if (!ended) {
        game->Kill();
    }
    const std::string said = game->Stderr();
    ASSERT_TRUE(ended) << "after one SIGTERM the game is " << game->Ending() << "\n"
                       << said.substr(0, 2000);
    EXPECT_EQ(game->ExitCode(), 0) << game->Ending() << "\n" << said.substr(0, 2000);
    if (moment == Moment::OnTheTitle) {
        EXPECT_TRUE(named) << said.substr(0, 2000);
        std::size_t times = 0;
        for (std::size_t at = said.find("title.png"); at != std::string::npos;
             at = said.find("title.png", at + 1)) {
            ++times;
        }
        EXPECT_EQ(times, 1u) << said.substr(0, 2000);
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, BrokenTitle,
                         ::testing::Combine(::testing::ValuesIn(kPictures),
                                            ::testing::Values(Moment::OnTheLogo,
                                                              Moment::OnTheTitle)),
                         [](const auto &info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Moment::OnTheLogo ? "_OnTheLogo"
                                                                                  : "_OnTheTitle");
                         });

} // namespace
} // namespace mirelock::test
