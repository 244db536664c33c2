// Where two frames differ, from their drawing requests alone: the cases the real backend meets
// every frame, each with the frame on screen, the frame to show, and what must be drawn again.

#include "platform/sdl/FrameDiff.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace mirelock {

std::ostream &operator<<(std::ostream &out, const ScreenRect &r) {
    return out << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}";
}

namespace {

// Picture 1 is the 640 x 480 background, picture 2 a 32 x 16 sprite; others do not exist.
bool Sizes(int image, int &width, int &height) {
    if (image == 1) {
        width = 640, height = 480;
        return true;
    }
    if (image == 2) {
        width = 32, height = 16;
        return true;
    }
    return false;
}

DrawCommand Draw(auto shape, BlendMode blend = BlendMode::None, int parameter = 255) {
    return DrawCommand{shape, blend, parameter};
}

const DrawCommand kBackground = Draw(ImageDraw{0, 0, 1, false});
const DrawCommand kLabel = Draw(TextDraw{10, 10, "floor", 0xFFFFFF, 0, 0, false});

struct DiffCase {
    std::string name;
    std::vector<DrawCommand> shown;
    std::vector<DrawCommand> pending;
    FrameDiff::Verdict verdict;
    std::vector<ScreenRect> areas;
};

class FrameDiffTest : public ::testing::TestWithParam<DiffCase> {};

TEST_P(FrameDiffTest, FindsWhatMustBeDrawnAgain) {
    const DiffCase &c = GetParam();
    std::vector<ScreenRect> areas{{1, 2, 3, 4}}; // stale content must not survive
    EXPECT_EQ(FrameDiff::Compare(c.shown, c.pending, Sizes, areas), c.verdict);
    EXPECT_EQ(areas, c.areas);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, FrameDiffTest,
    ::testing::Values(
        DiffCase{"NothingChanged",
                 {kBackground, Draw(ImageDraw{100, 100, 2, true}), kLabel},
                 {kBackground, Draw(ImageDraw{100, 100, 2, true}), kLabel},
                 FrameDiff::Verdict::Same,
                 {}},
        // The old place and the new one, overlapping, drawn again as one area.
        DiffCase{"OneSpriteMoved",
                 {kBackground, Draw(ImageDraw{100, 100, 2, true})},
                 {kBackground, Draw(ImageDraw{110, 104, 2, true})},
                 FrameDiff::Verdict::Areas,
                 {{100, 100, 42, 20}}},
        // Far apart: two areas.
        DiffCase{"OneSpriteJumped",
                 {kBackground, Draw(ImageDraw{0, 0, 2, true})},
                 {kBackground, Draw(ImageDraw{300, 200, 2, true})},
                 FrameDiff::Verdict::Areas,
                 {{0, 0, 32, 16}, {300, 200, 32, 16}}},
        // A text's size is known only once it is drawn.
        DiffCase{"TextChanged",
                 {kBackground, kLabel},
                 {kBackground, Draw(TextDraw{10, 10, "floor 2", 0xFFFFFF, 0, 0, false})},
                 FrameDiff::Verdict::Whole,
                 {}},
        // The same box, now half transparent: its own area only.
        DiffCase{
            "BlendStateChanged",
            {kBackground, Draw(BoxDraw{20, 30, 60, 50, 0xFF0000, true})},
            {kBackground, Draw(BoxDraw{20, 30, 60, 50, 0xFF0000, true}, BlendMode::Alpha, 128)},
            FrameDiff::Verdict::Areas,
            {{19, 29, 42, 22}}},
        // A fade's black box over the whole picture grows darker: more than half the picture.
        DiffCase{"FadeOverEverything",
                 {kBackground, Draw(BoxDraw{0, 0, 640, 480, 0, true}, BlendMode::Alpha, 40)},
                 {kBackground, Draw(BoxDraw{0, 0, 640, 480, 0, true}, BlendMode::Alpha, 48)},
                 FrameDiff::Verdict::Whole,
                 {}},
        DiffCase{"SomethingCameOrWent",
                 {kBackground},
                 {kBackground, Draw(CircleDraw{50, 50, 5, 0xFFFFFF, true})},
                 FrameDiff::Verdict::Whole,
                 {}},
        // Off the surface, or a picture that does not exist: nothing to draw again.
        DiffCase{"ChangeOutsideThePicture",
                 {kBackground, Draw(LineDraw{-500, -500, -400, -400, 0, 1})},
                 {
                     kBackground,
                     Draw(LineDraw{-500, -500, -400, -300, 0, 1}),
                 },
                 FrameDiff::Verdict::Areas,
                 {}},
        DiffCase{"ManySmallChanges",
                 std::vector<DrawCommand>(30, Draw(CircleDraw{0, 0, 1, 0, true})),
                 [] {
                     std::vector<DrawCommand> spread;
                     for (int i = 0; i < 30; ++i) {
                         spread.push_back(Draw(CircleDraw{20 * i + 10, 240, 1, 0, true}));
                     }
                     return spread;
                 }(),
                 FrameDiff::Verdict::Whole,
                 {}}),
    [](const auto &info) { return info.param.name; });

// A repeated frame is the same picture whatever it holds: texts and all.
TEST(FrameDiffRepeat, AFrameThatRepeatsTheScreenIsNotDrawn) {
    const std::vector<DrawCommand> frame{
        kBackground, Draw(RotatedDraw{320, 240, 0.5, 1.0, 2, true, true}), kLabel,
        Draw(TriangleDraw{0, 0, 10, 0, 5, 8, 0x00FF00, false}, BlendMode::Alpha, 100)};
    std::vector<ScreenRect> areas;
    EXPECT_EQ(FrameDiff::Compare(frame, frame, Sizes, areas), FrameDiff::Verdict::Same);
    EXPECT_TRUE(areas.empty());
}

// What each kind of request may touch, clipped to the surface.
TEST(FrameDiffReach, EveryRequestStaysInsideItsReach) {
    ScreenRect area;
    EXPECT_TRUE(FrameDiff::Reach(Draw(ImageDraw{630, 470, 2, true}), Sizes, area));
    EXPECT_EQ(area, (ScreenRect{630, 470, 10, 10}));
    // Turned by any angle, a 32 x 16 picture stays within its half diagonal (18) plus 2.
    EXPECT_TRUE(
        FrameDiff::Reach(Draw(RotatedDraw{100, 100, 1.0, 0.7, 2, true, false}), Sizes, area));
    EXPECT_EQ(area, (ScreenRect{80, 80, 40, 40}));
    EXPECT_TRUE(FrameDiff::Reach(Draw(LineDraw{10, 10, 20, 10, 0, 3}), Sizes, area));
    EXPECT_EQ(area, (ScreenRect{6, 6, 19, 9}));
    EXPECT_TRUE(FrameDiff::Reach(Draw(ImageDraw{0, 0, 99, true}), Sizes, area));
    EXPECT_EQ(area.w * area.h, 0); // no such picture: draws nothing
    EXPECT_FALSE(FrameDiff::Reach(kLabel, Sizes, area));
}

} // namespace
} // namespace mirelock
