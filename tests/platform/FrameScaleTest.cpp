// How fine the frame is drawn for each screen, and the frame averaged back down to 640 x 480.

#include "platform/sdl/FrameScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace mirelock {
namespace {

struct ScaleCase {
    int width, height; // the output's pixels
    Look look;
    int scale;
};

TEST(FrameScaleTest, TheSmallestScaleThatGivesEveryScreenPixelItsOwnDetail) {
    const ScaleCase cases[] = {
        {640, 480, Look::Sharp, 1},   // the picture's own size
        {660, 495, Look::Sharp, 1},   // 3 % larger: stretched a little, not drawn twice as fine
        {800, 600, Look::Sharp, 2},   // 1.25: drawn at 2 and scaled down
        {1280, 960, Look::Sharp, 2},  // exactly twice
        {1366, 768, Look::Sharp, 2},  // 1024 x 768 of picture
        {1920, 1080, Look::Sharp, 3}, // 1440 x 1080: 2.25
        {1920, 1440, Look::Sharp, 3}, // exactly three times
        {2560, 1440, Look::Sharp, 3}, // 1920 x 1440
        {2560, 1600, Look::Sharp, 4}, // 2133 x 1600
        {3840, 2160, Look::Sharp, 5}, // 2880 x 2160: 4.5
        {5120, 2880, Look::Sharp, 5}, // 6: the finest frame, stretched a fifth
        {3840, 2160, Look::Classic, 1}, {1920, 1080, Look::Classic, 1},
        {0, 0, Look::Sharp, 1},     // a minimised window
        {320, 240, Look::Sharp, 1}, // smaller than the picture
    };
    for (const ScaleCase &c : cases) {
        EXPECT_EQ(FrameScale::Choose(Letterbox::Fit(c.width, c.height), c.look), c.scale)
            << c.width << " x " << c.height << " " << LookName(c.look);
    }
}

TEST(FrameScaleTest, AnOutputIsCappedAtWhatTheFinestFrameFills) {
    struct CapCase {
        int width, height;    // asked for
        int cappedW, cappedH; // what is worth having
    };
    const CapCase cases[] = {
        {2048, 1536, 2048, 1536}, // a picture 3.2 times the size: the frame fills it
        {3200, 2400, 3200, 2400}, // exactly the finest frame
        {3201, 2401, 3200, 2400}, // a pixel more: the shape kept
        {4000, 3000, 3200, 2400},
        {7680, 2400, 7680, 2400}, // bars beside a picture as large as the finest frame
        {7680, 4320, 4267, 2400}, // an 8K screen: its picture 5760 x 4320, the bars kept in shape
        {0, 0, 0, 0},
    };
    for (const CapCase &c : cases) {
        int width = c.width;
        int height = c.height;
        FrameScale::CapOutput(width, height);
        EXPECT_EQ(width, c.cappedW) << c.width << " x " << c.height;
        EXPECT_EQ(height, c.cappedH) << c.width << " x " << c.height;
        // Never a coarser frame than the size asked for would get.
        EXPECT_EQ(FrameScale::Choose(Letterbox::Fit(width, height), Look::Sharp),
                  FrameScale::Choose(Letterbox::Fit(c.width, c.height), Look::Sharp));
    }
}

TEST(FrameScaleTest, AveragingDownGivesEachBlockItsRoundedMean) {
    const int k = 2;
    std::vector<std::uint32_t> fine(640 * k * 480 * k, 0x000000);
    // The top-left block: two white pixels and two of (1, 2, 3): the mean rounds up.
    fine[0] = fine[1] = 0xFFFFFF;
    fine[640 * k] = fine[640 * k + 1] = 0x010203;
    // The last block is one colour.
    for (int dy = 0; dy < k; ++dy) {
        for (int dx = 0; dx < k; ++dx) {
            fine[(479 * k + dy) * 640 * k + 639 * k + dx] = 0x204060;
        }
    }
    const std::vector<std::uint32_t> coarse = FrameScale::AverageDown(fine, k);
    ASSERT_EQ(coarse.size(), 640u * 480u);
    EXPECT_EQ(coarse[0], 0x808181u); // red 512 / 4 = 128; green 514 / 4 = 128.5 and blue 129
    EXPECT_EQ(coarse[1], 0u);
    EXPECT_EQ(coarse[640 * 480 - 1], 0x204060u);
    EXPECT_EQ(FrameScale::AverageDown(coarse, 1), coarse);
    // Too few pixels for the scale: black, never a read past the end.
    EXPECT_EQ(FrameScale::AverageDown(std::vector<std::uint32_t>(10, 0xFFFFFF), 3),
              std::vector<std::uint32_t>(640 * 480, 0));
}

} // namespace
} // namespace mirelock
