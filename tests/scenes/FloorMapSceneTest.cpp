// The floor map: five doors, each to its floor, with a label for the hovered one.

#include "scenes/FloorMapScene.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace mirelock::test {
namespace {

// One door to check: its index in the scene's doors array, the centre x its sprite must have, the
// scene a click on it must ask for, and the label shown while the pointer is over it.
struct DoorCase {
    int door;
    int x; // centre
    SceneId target;
    const char *label;
};

// Ordered left to right, index 0 being the first floor; the centres step by 110 and then by 115
// pixels.
const DoorCase kDoors[] = {
    {0, 90, kFloor1Room, "フロア１へ"},  {1, 200, kFloor2Room, "フロア２へ"},
    {2, 310, kFloor3Room, "フロア３へ"}, {3, 425, kFloor4Room, "フロア４へ"},
    {4, 540, kFloor5Room, "フロア５へ"},
};

// Counts only plays of the door sound among every recorded audio call, so music or stop calls are
// not counted. The count covers the driver's whole run, which is why it reads 1 after the first
// click and 2 after the return visit.
int DoorSounds(const FakePlatform &platform) {
    return static_cast<int>(std::count_if(
        platform.audio.sounds.begin(), platform.audio.sounds.end(), [](const SoundCall &call) {
            return call.op == "play" && call.path == "resource/music/door_moving.ogg";
        }));
}

TEST(FloorMapScene, EveryDoorLeadsToItsFloorFromTheFirstVisit) {
    // A fresh driver per door, so each case's sound count starts at zero.
    for (const DoorCase &c : kDoors) {
        SCOPED_TRACE(c.label);
        GameDriver d;
        d.GoTo(kFloorMapScene);
        // The second click after returning uses this same reference, so the scene must keep these
        // door sprites across visits.
        const Sprite &door = *d.Game().SceneAt<FloorMapScene>(kFloorMapScene).doors[c.door];
        EXPECT_EQ(door.x, c.x);
        EXPECT_EQ(door.y, 130);
        d.Click(door);
        // The click alone starts the fade-out; no extra frame is run before checking.
        EXPECT_EQ(d.Game().FadeState(), Fade::Out);
        EXPECT_EQ(d.Game().NextScene(), c.target);
        EXPECT_EQ(DoorSounds(d.Platform()), 1);
        EXPECT_TRUE(d.WaitUntilScene(c.target));
        // and back again: the map behaves the same on every visit
        d.GoTo(kFloorMapScene);
        d.Click(door);
        EXPECT_EQ(d.Game().NextScene(), c.target);
        EXPECT_EQ(DoorSounds(d.Platform()), 2);
    }
}

TEST(FloorMapScene, AClickOnTheWallDoesNothing) {
    GameDriver d;
    d.GoTo(kFloorMapScene);
    d.ClickAt(145, 130); // between doors 1 (x 50..130) and 2 (x 160..240)
    d.ClickAt(90, 201);  // below door 1 (y 60..200)
    // Three more frames give any delayed reaction time to appear; no fade and no door sound may
    // follow.
    d.Frame(3);
    EXPECT_EQ(d.Game().FadeState(), Fade::None);
    EXPECT_EQ(DoorSounds(d.Platform()), 0);
}

TEST(FloorMapScene, LabelsTheHoveredDoorOnly) {
    GameDriver d;
    d.GoTo(kFloorMapScene);
    for (const DoorCase &c : kDoors) {
        SCOPED_TRACE(c.label);
        // With door 1 spanning x 50..130 and y 60..200 around centre 90, the point (c.x + 40, 200)
        // is its lower right corner, so the hot spot's bounds are inclusive.
        d.MoveTo(c.x + 40, 200); // the hot spot's lower right corner is still inside
        d.Frame();
        auto labels = d.Platform().video.FindDraws<TextDraw>("フロア");
        // Every label contains the searched text, so exactly one match means the label of the door
        // hovered before has gone.
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].text, c.label);
        // Centred under its door, clear of the message lines below the room.
        const Sprite &door = *d.Game().SceneAt<FloorMapScene>(kFloorMapScene).doors[&c - kDoors];
        const int width = d.Platform().video.TextWidth(labels[0].text, labels[0].font);
        // Centred by integer halving: a width of 81 puts the label at door.x - 40.
        EXPECT_EQ(labels[0].x, door.x - width / 2);
        EXPECT_GT(labels[0].y, door.y + door.height / 2);
        // Taking the line as 20 pixels high (the size "mainf" is registered with), its bottom must
        // stay at or above y 360.
        EXPECT_LE(labels[0].y + 20, 360);
        EXPECT_EQ(labels[0].font, d.Game().FontOf("mainf"));
        EXPECT_EQ(labels[0].colour, d.Game().ColourOf("white"));
    }
    d.MoveTo(145, 130);
    d.Frame();
    EXPECT_TRUE(d.Platform().video.FindDraws<TextDraw>("フロア").empty());
}

TEST(FloorMapScene, DrawsTheCorridorUnderItsDoors) {
    GameDriver d;
    d.GoTo(kFloorMapScene);
    d.Frame();
    const auto &frame = d.Platform().video.lastFrame;
    // Gives the position in the last frame's ordered draw list of the first command whose image
    // path starts with the given path, or the list's size when there is none.
    auto indexOf = [&](const std::string &path) {
        return std::find_if(frame.begin(), frame.end(),
                            [&](const DrawCommand &c) {
                                return d.Platform().video.ImagePath(c).find(path) == 0;
                            }) -
               frame.begin();
    };
    auto wall = d.Platform().video.FindDraws<ImageDraw>("resource/image/wall.png");
    auto floor = d.Platform().video.FindDraws<ImageDraw>("resource/image/floor.png");
    ASSERT_EQ(wall.size(), 1u);
    ASSERT_EQ(floor.size(), 1u);
    EXPECT_EQ(wall[0].y, 0);
    // The wall fills the top half and the floor starts at y 180.
    EXPECT_EQ(floor[0].y, 180);
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("resource/image/door.png").size(), 5u);
    // The floor is drawn before the first door, so the doors are painted over it.
    EXPECT_LT(indexOf("resource/image/floor.png"), indexOf("resource/image/door.png"));
}

} // namespace
} // namespace mirelock::test
