// Sprites: inclusive hot spots around the centre.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

using test::GameDriver;

TEST(Sprite, HotSpotIsHalfTheSizeEachSideInclusive) {
    GameDriver d;
    Sprite door(&d.Game(), 1, 300, 130, "door", 0, 0); // 80 x 140
    Sprite odd(&d.Game(), 1, 100, 100, "odd", 0, 0);   // 51 x 77: the halves are cut down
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

TEST(Sprite, DrawsItsFrameWithItsCentreOnItsPlace) {
    GameDriver d;
    Sprite odd(&d.Game(), 1, 100, 100, "odd", 0, 0);
    Sprite lamp(&d.Game(), 1, 200, 50, "lamp", 0, 1); // 2 frames of 60 x 40
    d.Platform().draws.clear();
    odd.Draw();
    lamp.Draw();
    ASSERT_EQ(d.Platform().draws.size(), 2u);
    const DrawCall &first = d.Platform().draws[0];
    EXPECT_EQ(first.x, 100 - 25);
    EXPECT_EQ(first.y, 100 - 38);
    EXPECT_EQ(first.transparent, 1);
    EXPECT_EQ(d.Platform().draws[1].imagePath, "resource/image/lamp.png#1");
    EXPECT_EQ(d.Platform().draws[1].x, 200 - 30);
}

TEST(Sprite, UnknownImageHasAOnePixelSpotAndInactiveNeverHits) {
    GameDriver d;
    Sprite ghost(&d.Game(), 1, 50, 60, "no_such_picture", 0, 0);
    EXPECT_EQ(ghost.width, 0);
    d.MoveTo(50, 60);
    d.Frame();
    EXPECT_EQ(ghost.IsHovered(), 1);
    ghost.active = 0;
    EXPECT_EQ(ghost.IsHovered(), 0);
}

TEST(Sprite, ClickIsOnlyTheFirstFrameOfAPress) {
    GameDriver d;
    Sprite key(&d.Game(), 1, 100, 150, "key", 0, 0);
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
