// The checks every picture file passes before a decoder sees it, for the page's lossless WebP
// pictures (the PNG side is walked by the fuzz target and the broken-title tests). A valid file
// and one byte changed at a time, as a damaged download leaves it.

#include "platform/PictureCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace mirelock {
namespace {

// An 80 x 44 lossless WebP with alpha, as the page's build writes it (one colour).
const std::string
    kTiny("RIFF\x14\x00\x00\x00WEBPVP8L\x08\x00\x00\x00\x2f\x4f\xc0\x0a\x10\x88\x88\x08", 28);

void PutLe32(std::string &file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        file[at + i] = static_cast<char>(value >> (8 * i));
    }
}

// The lossless header's size field: 14 bits of width - 1, then 14 of height - 1.
std::string WithSize(std::uint32_t width, std::uint32_t height) {
    std::string file = kTiny;
    PutLe32(file, 21, (width - 1) | (height - 1) << 14 | 1u << 28);
    return file;
}

struct Case {
    const char *name;
    std::string file;
    const char *problem; // empty: passes whole, with the size below
    int width = 0;
    int height = 0;
};

std::string Changed(std::size_t at, char value) {
    std::string file = kTiny;
    file[at] = value;
    return file;
}

std::string Padded() {
    // An odd chunk length with its pad byte: the container grows by two.
    std::string file = kTiny;
    file.append("\x00\x00", 2);
    PutLe32(file, 4, 22);
    PutLe32(file, 16, 9);
    return file;
}

std::string CutBy(std::size_t bytes) {
    return kTiny.substr(0, kTiny.size() - bytes);
}

const Case kCases[] = {
    {"AsWritten", kTiny, "", 80, 44},
    {"OddChunkWithItsPadByte", Padded(), "", 80, 44},
    {"LargestSide", WithSize(4096, 1), "", 4096, 1},
    {"WiderThanAnyPictureDrawn", WithSize(4097, 1), "beyond what the game takes"},
    {"TooManyPixels", WithSize(1100, 1000), "beyond what the game takes"},
    {"LargestTheFormatAllows", WithSize(16384, 16384), "beyond what the game takes"},
    {"Lossy", Changed(15, ' '), "not a lossless WebP picture"},
    {"Extended", Changed(15, 'X'), "not a lossless WebP picture"},
    {"NoLosslessSignature", Changed(20, 0x2E), "not a lossless WebP picture"},
    {"UnknownVersion", Changed(24, static_cast<char>(0x28)), "unknown lossless WebP version"},
    {"CutShort", CutBy(1), "container length"},
    {"TrailingBytes", kTiny + "junk", "container length"},
    {"ChunkPastTheEnd", Changed(16, 0x40), "chunk that does not end"},
    {"ChunkShort", Changed(16, 0x06), "chunk that does not end"},
    {"ContainerClaimsMore", Changed(4, 0x7F), "container length"},
    {"HeaderOnly", kTiny.substr(0, 12), "not a WebP file"},
    {"Empty", "", "not a PNG file"},
};

class WebpPictures : public ::testing::TestWithParam<Case> {};

TEST_P(WebpPictures, PassOnlyWhenWholeAndLossless) {
    const Case &c = GetParam();
    const auto *bytes = reinterpret_cast<const unsigned char *>(c.file.data());
    int width = -1;
    int height = -1;
    PictureFormat format = PictureFormat::Png;
    const std::string problem = PictureCheck::Whole(bytes, c.file.size(), width, height, format);
    if (*c.problem == '\0') {
        ASSERT_EQ(problem, "");
        EXPECT_EQ(format, PictureFormat::Webp);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
    } else {
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_EQ(width, -1) << "a refused picture reports no size";
    }
    // The header alone is read before decoding starts: it agrees wherever the whole file passes.
    int headerWidth = -1;
    int headerHeight = -1;
    const std::string header =
        PictureCheck::Header(bytes, std::min(c.file.size(), PictureCheck::kHeaderBytes),
                             headerWidth, headerHeight, format);
    if (problem.empty()) {
        EXPECT_EQ(header, "");
        EXPECT_EQ(headerWidth, width);
        EXPECT_EQ(headerHeight, height);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WebpPictures, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return std::string(info.param.name); });

// A file for a frame k times finer may be k times as large on a side, up to the finest frame;
// the art's largest sheet (640 x 1080 at 640 x 480, or its frames in a row) fits at every scale.
TEST(PictureLimits, FollowTheFrameScale) {
    const struct {
        int width, height, scale;
        bool taken;
    } cases[] = {
        {640, 1080, 1, true},  {1920, 360, 1, true},   {4096, 256, 1, true},
        {4097, 10, 1, false},  {1025, 1024, 1, false}, {3200, 5400, 5, true},
        {16384, 100, 5, true}, {16385, 100, 5, false}, {6400, 6400, 5, false},
        {8192, 8, 2, true},    {8193, 8, 2, false},    {8192, 8192, 5, false},
        {16384, 100, 9, true},                      // beyond 5: 5
        {4096, 1, 0, true},    {4097, 1, 0, false}, // below 1: 1
        {0, 10, 1, false},     {10, -1, 1, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PictureCheck::SaneSize(c.width, c.height, c.scale), c.taken)
            << c.width << " x " << c.height << " at " << c.scale;
    }
    // The header is held to the scale it is read for.
    const std::string wide = WithSize(5000, 100);
    int width = -1;
    int height = -1;
    PictureFormat format = PictureFormat::Png;
    const auto *bytes = reinterpret_cast<const unsigned char *>(wide.data());
    EXPECT_NE(PictureCheck::Header(bytes, wide.size(), width, height, format, 1), "");
    EXPECT_EQ(width, -1);
    EXPECT_EQ(PictureCheck::Header(bytes, wide.size(), width, height, format, 2), "");
    EXPECT_EQ(width, 5000);
}

} // namespace
} // namespace mirelock
