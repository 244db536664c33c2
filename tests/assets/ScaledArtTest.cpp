// A frame composed at K times 640 x 480 draws every picture from its own rasterisation at that
// scale. For each picture of every list, DIR/NAME.png, the build must have written
// DIR/Kx/NAME.png for each K the game composes at: exactly K times the size (so a sheet's
// frames, which lie on whole pixels at 1x, are K times the 1x frame), and, like the 1x picture,
// with no visible pixel of pure white.

#include "GeneratedArt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mirelock::test {
namespace {

constexpr int kScales[] = {2, 3, 4, 5};

TEST_F(GeneratedArt, EveryPictureIsDrawnAtEachFinerScale) {
    const std::vector<std::string> lists = ImageLists();
    ASSERT_GE(lists.size(), 2u) << "image.txt and at least one language's list";
    for (const std::string &list : lists) {
        const std::vector<Row> listed = ReadImageList(list);
        ASSERT_FALSE(listed.empty()) << list;
        for (const Row &row : listed) {
            const std::unique_ptr<Picture> one = LoadPicture(row);
            ASSERT_TRUE(one) << row.path;
            for (const int k : kScales) {
                const Row scaled = AtScale(row, k);
                const std::unique_ptr<Picture> picture = LoadPicture(scaled);
                if (!picture) {
                    ADD_FAILURE() << scaled.path << " is missing or does not load";
                    continue;
                }
                EXPECT_EQ(picture->width, k * one->width) << scaled.path;
                EXPECT_EQ(picture->height, k * one->height) << scaled.path;
                EXPECT_EQ(picture->PureWhitePixels(), 0u) << scaled.path << " has pure white";
            }
        }
    }
}

} // namespace
} // namespace mirelock::test
