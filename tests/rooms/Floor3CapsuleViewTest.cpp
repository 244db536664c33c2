// Floor 3's capsule: the size tiger behind glass that only brute strength breaks.

#include "rooms/Floor3RoomTest.h"
#include "rooms/RoomChecks.h"

#include <algorithm>

namespace mirelock::test {
namespace {

// Fixture that starts every capsule test already inside the capsule view. It reuses the room
// fixture's driver, room reference and readers such as Shown and Plays.
class Floor3CapsuleViewTest : public Floor3RoomTest {
protected:
    void SetUp() override {
        Floor3RoomTest::SetUp();
        // Without the key the door only answers with its locked message, so the key flag is set
        // directly before the door is clicked.
        room.hasKey = 1;
        EnterCapsule();
    }
    // Called again after a return to the room or a new visit. The assertion stops the test if the
    // door click did not open the capsule view.
    void EnterCapsule() {
        d.Click(*room.door);
        ASSERT_EQ(room.view, Floor3Room::kCapsuleView);
    }
    // Reads the music request last left on the game's BGM controller: the track name, whether it
    // starts from the top or resumes, whether it loops, and the loop point in milliseconds.
    void ExpectBgm(const char *track, PlayStart fromTop, PlayType loop, int loopStartMs) {
        const BgmController &bgm = *d.Game().bgm;
        EXPECT_EQ(bgm.nextTrack, track);
        EXPECT_EQ(bgm.fromTop, fromTop);
        EXPECT_EQ(bgm.loop, loop);
        EXPECT_EQ(bgm.loopStartMs, loopStartMs);
    }
    // Only Strength breaks the glass, so the skill must be selected first. A failed turn would
    // make the click use some other skill.
    void BreakGlass() {
        ASSERT_TRUE(d.TurnToSkill(kStrength));
        d.Click(*room.glass);
        ASSERT_EQ(room.tigerFreed, 1);
    }
    // State after the rescue count runs out. The game fades out toward the floor map, the view
    // falls back to the room, the counter is cleared to 0, and the room track resumes with its
    // loop point at 25666 ms.
    void ExpectLeftForTheFloorMap() {
        EXPECT_EQ(d.Game().FadeState(), Fade::Out);
        EXPECT_EQ(d.Game().NextScene(), kFloorMapScene);
        EXPECT_EQ(room.view, Floor3Room::kRoomView);
        EXPECT_EQ(room.rescue.Updates(), 0);
        ExpectBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666);
    }
};

TEST_F(Floor3CapsuleViewTest, OnlyBruteStrengthBreaksTheGlass) {
    // Entering the capsule requests its own looped track, restarted from the top.
    ExpectBgm("babble", PlayStart::FromTop, PlayType::Looped, 0);
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("glass.png").size(), 1u);
    // Five skills are unlocked so that every skill in the loop can be selected. Freeing the tiger
    // must then raise the count to six.
    d.Game().skillCount = 5;
    for (Skill skill : {kExamine, kElectricity, kLiquid, kSize}) {
        ASSERT_TRUE(d.TurnToSkill(skill));
        d.Click(*room.glass);
        EXPECT_EQ(Shown(), "一見すると脆そうなガラスで出来ているが、近づいてよく見てみるとかなり頑"
                           "丈そうであることが分かる。")
            << skill;
        EXPECT_EQ(room.tigerFreed, 0);
    }
    ASSERT_TRUE(d.TurnToSkill(kStrength));
    d.Click(*room.glass);
    EXPECT_EQ(room.tigerFreed, 1);
    // The broken glass shows three ways: state 1, the second frame of its picture, and inactive,
    // so it takes no more clicks.
    EXPECT_EQ(room.glass->state, 1);
    EXPECT_EQ(room.glass->frame, 1);
    EXPECT_EQ(room.glass->active, 0);
    EXPECT_EQ(d.Game().skillCount, 6);
    EXPECT_EQ(Plays("clash"), 1);
    EXPECT_EQ(Shown(), "装置を壊すと中から改造された虎が出てきた。どうやらこの虎は体の大きさを自"
                       "由に操れるようだ。");
    d.Click(*room.glass); // broken and inactive
    // A second click neither replays the clash nor adds another skill, so the reward comes only
    // once.
    EXPECT_EQ(Plays("clash"), 1);
    EXPECT_EQ(d.Game().skillCount, 6);
}

TEST_F(Floor3CapsuleViewTest, FreedTigerLeavesAfter361CapsuleUpdates) {
    // All update counts below are checked at the original message pace.
    d.Game().SetMessagePace(MessagePace::Original);
    BreakGlass(); // the blow's update counts as the first, its release frame as the second
    ASSERT_EQ(room.rescue.Updates(), 2);
    // 2 updates plus 358 frames gives 360; nothing has faded yet.
    d.Frame(358);
    EXPECT_EQ(room.rescue.Updates(), 360);
    EXPECT_EQ(d.Game().FadeState(), Fade::None);
    // The next frame is the 361st capsule update, and it starts the way out.
    d.Frame();
    ExpectLeftForTheFloorMap();

    // Every later visit runs the count again from the start.
    ASSERT_TRUE(d.WaitUntilScene(kFloorMapScene));
    d.GoTo(kFloor3Room);
    // The tiger is still free on a new visit, so the entry click's frame alone counts as update 1.
    // Then 1 + 359 = 360, and one more frame leaves again.
    EnterCapsule();
    EXPECT_EQ(room.rescue.Updates(), 1);
    d.Frame(359);
    EXPECT_EQ(d.Game().FadeState(), Fade::None);
    d.Frame();
    ExpectLeftForTheFloorMap();
}

// Only frames spent in the capsule view count. 2 + 98 = 100; the right click's frame makes 101; 50
// frames in the room add nothing; re-entry makes 102; 258 more reach 360; the next frame ends it.
TEST_F(Floor3CapsuleViewTest, FreedTigersCountWaitsWhileThePlayerIsInTheRoom) {
    d.Game().SetMessagePace(MessagePace::Original);
    BreakGlass();
    d.Frame(98);
    ASSERT_EQ(room.rescue.Updates(), 100);
    d.RightClick(); // its first frame is still a capsule update
    EXPECT_EQ(room.view, Floor3Room::kRoomView);
    EXPECT_EQ(room.rescue.Updates(), 101);
    ExpectBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666);
    d.Frame(50);
    EXPECT_EQ(room.rescue.Updates(), 101);
    EnterCapsule(); // the click's release frame is a capsule update
    EXPECT_EQ(room.rescue.Updates(), 102);
    d.Frame(258);
    EXPECT_EQ(room.rescue.Updates(), 360);
    EXPECT_EQ(d.Game().FadeState(), Fade::None);
    d.Frame(); // the 361st capsule update
    ExpectLeftForTheFloorMap();
}

TEST_F(Floor3CapsuleViewTest, RightClickReturnsToTheRoomAndDrawsTheGlassLast) {
    // One frame is run so lastFrame holds the capsule's drawing.
    d.Frame();
    const RecordingVideo &video = d.Platform().video;
    const std::vector<DrawCommand> &frame = video.lastFrame;
    auto glass = std::find_if(frame.begin(), frame.end(), [&](const DrawCommand &call) {
        return video.ImagePath(call).find("image/glass.png") != std::string::npos;
    });
    auto floor = std::find_if(frame.begin(), frame.end(), [&](const DrawCommand &call) {
        return video.ImagePath(call).find("image/floor.png") != std::string::npos;
    });
    ASSERT_NE(glass, frame.end());
    ASSERT_NE(floor, frame.end());
    // Comparing the offsets checks draw order: the floor picture must come earlier in the frame
    // than the glass, so the glass lies on top.
    EXPECT_LT(floor - frame.begin(), glass - frame.begin());
    // The expected top-left is written as centre minus half size: 320 − 80 = 240 and 180 − 130 =
    // 50.
    EXPECT_EQ(std::get<ImageDraw>(glass->shape).x, 320 - 80);
    EXPECT_EQ(std::get<ImageDraw>(glass->shape).y, 180 - 130);

    d.RightClick();
    EXPECT_EQ(room.view, Floor3Room::kRoomView);
    EXPECT_EQ(d.Game().CurrentScene(), kFloor3Room);
    EXPECT_EQ(d.Game().FadeState(), Fade::None);
    ExpectBgm("qiv_ken", PlayStart::Resume, PlayType::Looped, 25666);
    EXPECT_EQ(room.rescue.Updates(), 0) << "nothing counts before the tiger is freed";
}

} // namespace
} // namespace mirelock::test
