// Sprites: inclusive hot spots around the centre.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

using test::GameDriver;

// Halves are cut down by integer division and both ends count: 80 x 140 at 300, 130 reaches x 260
// to 340 and y 60 to 200, and 51 x 77 gives halves of 25 and 38.
TEST(Sprite, HotSpotIsHalfTheSizeEachSideInclusive) {
    GameDriver d;
    Sprite door(d.Game(), 300, 130, "door"); // 80 x 140
    Sprite odd(d.Game(), 100, 100, "odd");   // 51 x 77: the halves are cut down
    struct Case {
        const Sprite *sprite;
        int x, y;
        int hovered;
    };
    const Case cases[] = {
        {&door, 300, 130, 1}, {&door, 260, 60, 1},  {&door, 340, 200, 1}, {&door, 341, 130, 0},
        {&door, 259, 130, 0}, {&door, 300, 201, 0}, {&odd, 75, 62, 1},    {&odd, 125, 138, 1},
        {&odd, 74, 100, 0},   {&odd, 126, 100, 0},  {&odd, 100, 61, 0},   {&odd, 100, 139, 0},
    };
    for (const Case &c : cases) {
        d.MoveTo(c.x, c.y);
        d.Frame();
        EXPECT_EQ(c.sprite->IsHovered(), c.hovered) << c.x << "," << c.y;
    }
}

// The top-left corner is the place less the cut-down halves, so odd lands at 75, 62 and lamp's
// 60-wide frame at x 170; frame 1 is drawn from the path ending in #1.
TEST(Sprite, DrawsItsFrameWithItsCentreOnItsPlace) {
    GameDriver d;
    Sprite odd(d.Game(), 100, 100, "odd");
    Sprite lamp(d.Game(), 200, 50, "lamp"); // 2 frames of 60 x 40
    lamp.frame = 1;
    d.Platform().video.draws.clear();
    odd.Draw();
    lamp.Draw();
    const std::vector<ImageDraw> drawn = d.Platform().video.FindPending<ImageDraw>();
    ASSERT_EQ(d.Platform().video.draws.size(), 2u);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].x, 100 - 25);
    EXPECT_EQ(drawn[0].y, 100 - 38);
    EXPECT_TRUE(drawn[0].transparent);
    EXPECT_EQ(d.Platform().video.ImagePath(drawn[1].image), "resource/image/lamp.png#1");
    EXPECT_EQ(drawn[1].x, 200 - 30);
}

// With a zero size both halves are 0, leaving only the centre pixel; clearing active makes
// IsHovered 0 at once, without a new frame.
TEST(Sprite, UnknownImageHasAOnePixelSpotAndInactiveNeverHits) {
    GameDriver d;
    Sprite ghost(d.Game(), 50, 60, "no_such_picture");
    EXPECT_EQ(ghost.width, 0);
    d.MoveTo(50, 60);
    d.Frame();
    EXPECT_EQ(ghost.IsHovered(), 1);
    ghost.active = 0;
    EXPECT_EQ(ghost.IsHovered(), 0);
}

// A click counts only on the first frame of a held button, and the hot spot follows x as it
// changes.
TEST(Sprite, ClickIsOnlyTheFirstFrameOfAPress) {
    GameDriver d;
    Sprite key(d.Game(), 100, 150, "key");
    d.MoveTo(100, 150);
    d.Hold(kMouseLeft);
    d.Frame();
    EXPECT_EQ(key.IsClicked(), 1);
    d.Frame();
    EXPECT_EQ(key.IsClicked(), 0);
    key.x = 400; // moving it moves the hot spot too
    d.Release();
    d.ClickAt(400, 150);
    d.Hold(kMouseLeft);
    d.Frame();
    EXPECT_EQ(key.IsClicked(), 1);
}

} // namespace
} // namespace mirelock
