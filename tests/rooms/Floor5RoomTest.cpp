// The floor 5 room, played through the driver: the panel, the statue, the door to the boss with
// its three-second countdown in room frames, and the fifth memo inside the statue.

#include "rooms/Floor5Room.h"

#include "support/GameDriver.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mirelock::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr char kDoorOpened[] = "扉が開いた。";

// Keeps what follows the last '/'. With no '/', rfind gives npos, and npos + 1 wraps to 0, so the
// whole string comes back: "resource/music/pi.ogg" gives "pi.ogg".
std::string BaseName(const std::string &path) {
    return path.substr(path.rfind('/') + 1);
}

// Names of the sounds started since the recording held `from` calls.
std::vector<std::string> PlayedSince(GameDriver &d, std::size_t from) {
    std::vector<std::string> names;
    const auto &calls = d.Platform().audio.sounds;
    for (std::size_t i = from; i < calls.size(); ++i) {
        if (calls[i].op == "play") {
            // Only "play" calls are read, so stops and other recorded operations never show up.
            // The extension is cut at the last '.', so "pi.ogg" becomes "pi".
            const std::string name = BaseName(calls[i].path);
            names.push_back(name.substr(0, name.rfind('.')));
        }
    }
    return names;
}

// Each test gets a fresh driver standing in the floor 5 room. skillCount is set to 6 before any
// test picks a skill.
class Floor5RoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        d.GoTo(kFloor5Room);
        d.Game().skillCount = 6;
    }
    // Sets the skill directly instead of turning the wheel, so no wheel sound is recorded. After
    // TurnToSkill, by contrast, the "tyumm" turns have to be erased.
    void Use(Skill skill) { d.Game().currentSkill = skill; }
    std::string Shown() { return GameDriver::Shown(*room.messageWindow); }
    // The number of sound calls recorded so far. Pass it to PlayedSince to see only the sounds
    // that later clicks started.
    std::size_t Mark() { return d.Platform().audio.sounds.size(); }
    // The puzzle solved up to the statue standing on the switch.
    void StatueOnSwitch() {
        // Writes the solved state straight into the sprites, without clicks. So no sound plays, no
        // message shows and keyCount stays untouched.
        room.panel->state = room.panel->frame = 1;
        room.floorSwitch->state = 1;
        room.statue->state = 2;
        room.statue->frame = 1;
        // 200 is the statue's place on the switch, the same one StatueX gives for states 2 and 3.
        room.statue->x = 200;
    }
    // Both conditions must hold: the fade has begun and the boss scene is the one queued, so a
    // fade toward any other scene does not count.
    bool BossRequested() {
        return d.Game().FadeState() == Fade::Out && d.Game().NextScene() == kBossScene;
    }
    // Room updates still to run before the one that leaves for the boss.
    int FramesLeft() { return 180 - (room.frameCount - room.doorOpenFrame); }

    GameDriver d;
    // Declared after d because members are initialised in declaration order, and the room is
    // looked up in d's game.
    Floor5Room &room = d.Game().SceneAt<Floor5Room>(kFloor5Room);
};

TEST_F(Floor5RoomTest, MainPathToTheBossThreeSecondsAfterTheDoorOpens) {
    ASSERT_TRUE(d.TurnToSkill(kElectricity));
    std::size_t mark = Mark();
    d.Click(*room.panel);
    EXPECT_EQ(Shown(), "パネルに電気を流すことでスイッチが出現した。");
    EXPECT_EQ(room.floorSwitch->state, 1);
    EXPECT_EQ(room.panel->frame, 1);

    ASSERT_TRUE(d.TurnToSkill(kFire));
    d.Click(*room.statue);
    EXPECT_EQ(room.statue->state, 1);

    ASSERT_TRUE(d.TurnToSkill(kStrength));
    d.Click(*room.statue);
    EXPECT_EQ(room.statue->state, 2);
    EXPECT_EQ(room.statue->x, 200);
    EXPECT_EQ(d.Game().keyCount, 1);
    std::vector<std::string> effects = PlayedSince(d, mark);
    // std::erase removes every "tyumm", however many wheel turns the TurnToSkill calls took.
    std::erase(effects, "tyumm"); // the skill wheel's turns
    // One sound per puzzle step: the panel's electricity, burning the statue, and pushing it onto
    // the switch.
    EXPECT_THAT(effects, ElementsAre("spark", "fire", "moving"));

    ASSERT_TRUE(d.TurnToSkill(kExamine));
    mark = Mark();
    d.Click(*room.door);
    EXPECT_EQ(Shown(), kDoorOpened);
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("door_moving", "pi"));
    // 178 = 180 - 2: the click's frame and the release frame each ran a room update after
    // doorOpenFrame was recorded.
    ASSERT_EQ(FramesLeft(), 178); // the click's own frame and its release have counted

    // 178 updates bring FramesLeft to 0 without leaving; the very next update is the one that asks
    // for the boss.
    d.Frame(178);
    EXPECT_FALSE(BossRequested());
    EXPECT_EQ(d.Game().CurrentScene(), kFloor5Room);
    d.Frame();
    ASSERT_TRUE(BossRequested());
    const BgmController &bgm = *d.Game().bgm;
    // The boss track is asked for from the top, looped from 0 ms, while the room's music fades
    // out.
    EXPECT_EQ(bgm.nextTrack, "hashi_qiv");
    EXPECT_EQ(bgm.fromTop, PlayStart::FromTop);
    EXPECT_EQ(bgm.loop, PlayType::Looped);
    EXPECT_EQ(bgm.loopStartMs, 0);
    EXPECT_EQ(bgm.fadingOut, 1);

    mark = Mark();
    EXPECT_TRUE(d.WaitUntilScene(kBossScene));
    // 40 frames in the boss scene give the music change time to start the new track.
    d.Frame(40);
    bool looped = false;
    for (std::size_t i = mark; i < d.Platform().audio.sounds.size(); ++i) {
        const SoundCall &call = d.Platform().audio.sounds[i];
        // Any looped play of the boss track is enough; earlier sounds are excluded by mark.
        looped |= call.op == "play" && BaseName(call.path) == "hashi_qiv.ogg" &&
                  call.playType == PlayType::Looped;
    }
    EXPECT_TRUE(looped);
}

TEST_F(Floor5RoomTest, TheCountdownWaitsOnTheFloorMapAndGoesOnAfterTheReturn) {
    // Five frames first, so frameCount is not 0 when the door opens.
    d.Frame(5);
    StatueOnSwitch();
    d.Click(*room.door);
    // After 98 more updates: 178 - 98 = 80 left.
    d.Frame(98);
    ASSERT_EQ(FramesLeft(), 80);

    const std::size_t mark = Mark();
    // The right click costs one more update, so 80 becomes 79, as the check after the return
    // shows.
    d.RightClick(); // the right click's frame is still a room update
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("door_moving"));
    EXPECT_EQ(d.Game().bgm->nextTrack, ""); // leaving asks for no music
    ASSERT_TRUE(d.WaitUntilScene(kFloorMapScene));
    // frameCount moves only with the room's own updates, so 600 waited frames on the map leave it
    // unchanged.
    const int frozen = room.frameCount;
    d.Wait(600);
    EXPECT_EQ(room.frameCount, frozen);

    d.GoTo(kFloor5Room);
    // Going back adds no update: the 79 left before leaving are still 79.
    ASSERT_EQ(FramesLeft(), 79);
    d.Frame(79);
    EXPECT_FALSE(BossRequested());
    d.Frame();
    EXPECT_TRUE(BossRequested());
}

TEST_F(Floor5RoomTest, ASecondClickOnTheOpenDoorStartsTheCountdownAnew) {
    d.Frame(5);
    StatueOnSwitch();
    d.Click(*room.door);
    // Kept to show that the second click moves the mark rather than keeping it.
    const int firstOpen = room.doorOpenFrame;
    d.Frame(98);
    const std::size_t mark = Mark();
    d.Click(*room.door);
    // 98 frames plus the click's own two updates puts the new mark 100 updates after the first.
    EXPECT_EQ(room.doorOpenFrame, firstOpen + 100);
    EXPECT_EQ(Shown(), kDoorOpened);
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("door_moving", "pi"));

    // Brings frameCount to firstOpen + 181, past where the first count would have ended.
    // FramesLeft is then 180 - (181 - 100) = 99.
    d.Frame(firstOpen + 181 - room.frameCount); // past the first count's 180th frame
    EXPECT_FALSE(BossRequested());
    ASSERT_EQ(FramesLeft(), 99);
    d.Frame(99);
    EXPECT_FALSE(BossRequested());
    d.Frame();
    EXPECT_TRUE(BossRequested());
}

// A door opened on the room's very first update (its frame 0) must still lead to the boss: -1,
// not 0, is the mark of a door never opened.
TEST_F(Floor5RoomTest, ADoorOpenedOnTheRoomsFirstUpdateStillLeadsToTheBoss) {
    // No update has run yet, so the click records 0 as doorOpenFrame. The countdown still follows
    // the 178 + 1 schedule of the main path.
    ASSERT_EQ(room.frameCount, 0);
    StatueOnSwitch();
    d.Click(*room.door);
    ASSERT_EQ(room.doorOpenFrame, 0);
    d.Frame(178);
    EXPECT_FALSE(BossRequested());
    d.Frame();
    EXPECT_TRUE(BossRequested());
}

TEST_F(Floor5RoomTest, TheDoorOpensOnlyToExaminationOnceTheStatueIsOnTheSwitch) {
    struct Case {
        int statueState;
        Skill skill;
        const char *message;
    };
    // The cases share one fixture, so each sets its own statue state and skill. The switch stays
    // out throughout; only examination with the statue in state 2 would open the door.
    const Case cases[] = {
        {0, kExamine, "扉だ。固く閉ざされている。"},
        {1, kExamine, "扉だ。固く閉ざされている。"},
        {0, kStrength, "扉は特殊能力を使わずに調べよう。"},
        {2, kStrength, "扉は特殊能力を使わずに調べよう。"},
        {2, kElectricity, "扉は特殊能力を使わずに調べよう。"},
        {3, kFire, "扉は特殊能力を使わずに調べよう。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "statue " << c.statueState << ", skill " << c.skill);
        room.statue->state = c.statueState;
        Use(c.skill);
        const std::size_t mark = Mark();
        d.Click(*room.door);
        EXPECT_EQ(Shown(), c.message);
        // Every refusal shows for 3 seconds, plays one "pi" and leaves doorOpenFrame at -1.
        EXPECT_EQ(room.messageWindow->seconds, 3);
        EXPECT_THAT(PlayedSince(d, mark), ElementsAre("pi"));
        EXPECT_EQ(room.doorOpenFrame, -1);
    }
    // 200 updates is more than the 180 of a countdown, so a door opened by mistake would already
    // have asked for the boss.
    d.Frame(200);
    EXPECT_FALSE(BossRequested());
}

// The statue's state: 0 blue, 1 burnt black, 2 black on the switch, 3 broken. Its picture and its
// place follow from the state.
int StatueFrame(int state) {
    // For example, state 2 gives frame 1 (still the black picture), and state 3 gives frame 2.
    return state == 0 ? 0 : (state == 3 ? 2 : 1);
}
int StatueX(int state) {
    // States 0 and 1 stand at x 100; states 2 and 3 stand on the switch at x 200.
    return state >= 2 ? 200 : 100;
}

struct StatueCase {
    const char *name;
    int statueState;
    int switchState;
    Skill skill;
    const char *message;
    const char *sound; // "" for none
    int newState;      // a key comes with 1 -> 2, the memo with 2 -> 3
};

// Each row clicks the statue once. A row with an unchanged state also checks that the picture and
// place stay as they were.
const StatueCase kStatueCases[] = {
    {"BlueBurnt", 0, 0, kFire, "青い像を燃やすと、煤けて黒くなった。", "fire", 1},
    {"BlueBurntWithSwitch", 0, 1, kFire, "青い像を燃やすと、煤けて黒くなった。", "fire", 1},
    {"BluePushedNoSwitch", 0, 0, kStrength, "動かしても意味がない。", "pi", 0},
    {"BlueExaminedWithSwitch", 0, 1, kExamine, "これは黒い像ではない。", "pi", 0},
    {"BluePushedWithSwitch", 0, 1, kStrength, "これは黒い像ではない。", "pi", 0},
    {"BlackPushedNoSwitch", 1, 0, kStrength, "動かしても意味がない。", "pi", 1},
    {"BlackBurntNoSwitch", 1, 0, kFire, "動かしても意味がない。", "pi", 1},
    {"BlackPushedOntoSwitch", 1, 1, kStrength,
     "怪力で像をスイッチの上に動かした。扉のカギが開く音がした。", "moving", 2},
    {"BlackBurntWithSwitch", 1, 1, kFire, "重そうな像だ。", "", 1},
    {"BlackExaminedWithSwitch", 1, 1, kExamine, "重そうな像だ。", "", 1},
    {"OnSwitchBroken", 2, 1, kStrength,
     "怪力で像を壊すと、中からメモ書きが出てきた。クリックして拾ってみよう。", "item", 3},
    {"OnSwitchExamined", 2, 1, kExamine, "像は固定されていて動かない。", "pi", 2},
    {"OnSwitchBurnt", 2, 1, kFire, "像は固定されていて動かない。", "pi", 2},
    {"BrokenPushed", 3, 1, kStrength, "壊れた像だ。", "pi", 3},
    {"BrokenExamined", 3, 1, kExamine, "壊れた像だ。", "pi", 3},
};

// A plain parameterised test, not the fixture, so each row builds its own driver.
class Floor5StatueTest : public ::testing::TestWithParam<StatueCase> {};

TEST_P(Floor5StatueTest, ClickOnTheStatue) {
    const StatueCase &c = GetParam();
    GameDriver d;
    d.GoTo(kFloor5Room);
    Floor5Room &room = d.Game().SceneAt<Floor5Room>(kFloor5Room);
    d.Game().skillCount = 6;
    d.Game().currentSkill = c.skill;
    room.floorSwitch->state = c.switchState;
    // The panel mirrors the switch because the panel's electricity is what brings the switch out.
    room.panel->state = room.panel->frame = c.switchState;
    room.statue->state = c.statueState;
    // Frame and place are derived from the state, so each row starts from a consistent picture.
    room.statue->frame = StatueFrame(c.statueState);
    room.statue->x = StatueX(c.statueState);

    const std::size_t mark = d.Platform().audio.sounds.size();
    d.Click(*room.statue);

    EXPECT_EQ(GameDriver::Shown(*room.messageWindow), c.message);
    EXPECT_EQ(room.messageWindow->seconds, 3);
    const std::vector<std::string> played = PlayedSince(d, mark);
    // A non-empty name expects exactly that one sound; "" expects silence.
    if (*c.sound) {
        EXPECT_THAT(played, ElementsAre(c.sound));
    } else {
        EXPECT_THAT(played, IsEmpty());
    }
    EXPECT_EQ(room.statue->state, c.newState);
    EXPECT_EQ(room.statue->frame, StatueFrame(c.newState));
    EXPECT_EQ(room.statue->x, StatueX(c.newState));
    // The fresh game holds no key, so 1 appears only on the push from 1 to 2. Likewise the memo
    // comes out only when the statue breaks from 2 to 3.
    EXPECT_EQ(d.Game().keyCount, c.statueState == 1 && c.newState == 2 ? 1 : 0);
    EXPECT_EQ(room.memo->state, c.statueState == 2 && c.newState == 3 ? 1 : 0);
    // No statue click, whatever the row, opens the door.
    EXPECT_EQ(room.doorOpenFrame, -1);
}

// Each row's name becomes its test's name, so names must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, Floor5StatueTest, ::testing::ValuesIn(kStatueCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Floor5RoomTest, ThePanelShowsTheSwitchOnceAndThenItsNotice) {
    std::size_t mark = Mark();
    d.Click(*room.panel);
    EXPECT_EQ(Shown(), "金属でできたパネルだ。");
    EXPECT_EQ(room.floorSwitch->state, 0);
    // Before electricity the panel only describes itself and no switch is drawn.
    EXPECT_TRUE(d.Platform().video.FindDraws<ImageDraw>("switch.png").empty());

    Use(kElectricity);
    d.Click(*room.panel);
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("switch.png").size(), 1u);
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("panel.png#1").size(), 1u);
    // After the switch is out, the next panel click gives the notice instead of bringing the
    // switch out again.
    d.Click(*room.panel);
    EXPECT_EQ(Shown(), "「黒い像をスイッチに乗せてください」と書いてある。");
    EXPECT_EQ(room.messageWindow->seconds, 3);
    EXPECT_EQ(room.floorSwitch->state, 1);
    EXPECT_EQ(room.panel->state, 1);
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("pi", "spark", "pi"));
}

TEST_F(Floor5RoomTest, TheSwitchTalksUntilTheStatueCoversIt) {
    // Its lower edge lies below the statue's box once the statue stands on it.
    const int x = room.floorSwitch->x;
    // The switch's lower edge, below the statue's box: a click here hits only the switch, even
    // with the statue standing on it.
    const int y = room.floorSwitch->y + room.floorSwitch->height / 2;
    ASSERT_GT(y, room.statue->y + room.statue->height / 2);

    std::size_t mark = Mark();
    // While the switch is not out, clicking its place gives no message and no sound.
    d.ClickAt(x, y); // not there yet
    EXPECT_THAT(PlayedSince(d, mark), IsEmpty());

    room.floorSwitch->state = 1;
    for (int statueState : {0, 1}) {
        room.statue->state = statueState;
        mark = Mark();
        d.ClickAt(x, y);
        EXPECT_EQ(Shown(), "スイッチだ。固くて手では押せない。");
        EXPECT_THAT(PlayedSince(d, mark), ElementsAre("pi"));
    }

    StatueOnSwitch();
    // With the last message run out, an empty Shown() means the switch said nothing new.
    d.Frame(200); // let the last message run out
    mark = Mark();
    d.ClickAt(x, y);
    EXPECT_EQ(Shown(), "");
    EXPECT_THAT(PlayedSince(d, mark), IsEmpty());
}

TEST_F(Floor5RoomTest, BreakingTheStatueFreesTheFifthMemo) {
    StatueOnSwitch();
    Use(kStrength);
    d.Click(*room.statue);
    EXPECT_EQ(room.memo->state, 1);
    // The memo is out but not yet picked up, so its overlay icon stays inactive.
    EXPECT_EQ(d.Game().memoIcons[4]->active, 0);
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("zou.png#2").size(), 1u);
    // The one message.png here is the room's memo on the floor.
    EXPECT_EQ(d.Platform().video.FindDraws<ImageDraw>("message.png").size(), 1u);

    Use(kExamine);
    const std::size_t mark = Mark();
    d.Click(*room.memo);
    EXPECT_EQ(Shown(),
              "メモ５を入手した。メッセージウィンドウ右側の手紙アイコンをクリックしてみよう。");
    EXPECT_EQ(room.messageWindow->seconds, 3);
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("get"));
    EXPECT_EQ(room.memo->state, 2);
    EXPECT_EQ(d.Game().memoIcons[4]->active, 1);
    // Only the overlay's memo icon remains; the note is gone from the floor.
    const auto memos = d.Platform().video.FindDraws<ImageDraw>("message.png");
    ASSERT_EQ(memos.size(), 1u);
    EXPECT_EQ(memos[0].x, 630 - room.memo->width / 2);

    // A memo already taken stays taken: the second click leaves the state at 2.
    d.Click(*room.memo);
    EXPECT_EQ(room.memo->state, 2);

    // The broken statue still holds the switch down: the door opens.
    d.Click(*room.door);
    EXPECT_EQ(Shown(), kDoorOpened);
    // Any value 0 or more marks a door that has opened; -1 means never opened.
    EXPECT_GE(room.doorOpenFrame, 0);
}

TEST_F(Floor5RoomTest, TheBlowThatBreaksTheStatueAlsoPicksUpTheNoteUnderThePointer) {
    StatueOnSwitch();
    // The statue's lower edge, which overlaps the memo's top: one click reaches both.
    const int y = room.statue->y + room.statue->height / 2; // the statue's lower edge
    ASSERT_GE(y, room.memo->y - room.memo->height / 2);
    Use(kStrength);
    const std::size_t mark = Mark();
    d.ClickAt(room.memo->x, y);
    EXPECT_EQ(room.statue->state, 3);
    EXPECT_EQ(room.memo->state, 2);
    EXPECT_EQ(d.Game().memoIcons[4]->active, 1);
    EXPECT_EQ(Shown(),
              "メモ５を入手した。メッセージウィンドウ右側の手紙アイコンをクリックしてみよう。");
    // The statue answers first, so the memo is already out when its own turn comes and is picked
    // up in the same click.
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("item", "get"));
}

TEST_F(Floor5RoomTest, OneClickWhereThePlanterMeetsTheDeskAnswersForBoth) {
    const int y = room.planter->y + room.planter->height / 2; // the planter's lower edge
    ASSERT_GE(y, room.desk->y - room.desk->height / 2);
    const std::size_t mark = Mark();
    d.ClickAt(room.planter->x, y);
    // Two "pi" sounds, and the desk's message is the one left showing, so the desk answered after
    // the planter.
    EXPECT_EQ(Shown(), "机だ。");
    EXPECT_THAT(PlayedSince(d, mark), ElementsAre("pi", "pi"));

    d.Click(*room.planter);
    EXPECT_EQ(Shown(), "植木鉢だ。");
    Use(kFire); // the furniture answers any skill
    d.Click(*room.chest);
    EXPECT_EQ(Shown(), "たんすだ。どうやら何も入っていないようだ。");
    EXPECT_EQ(room.messageWindow->seconds, 3);
}

TEST_F(Floor5RoomTest, PushingTheStatueKeepsTheKeyLimit) {
    d.Game().keyCount = 5;
    StatueOnSwitch();
    // The switch and panel stay out, but the statue goes back to black at x 100, ready to be
    // pushed.
    room.statue->state = 1;
    room.statue->x = 100;
    Use(kStrength);
    d.Click(*room.statue);
    EXPECT_EQ(room.statue->state, 2);
    // Pushing would give a key, but with 5 already held the count stays at 5.
    EXPECT_EQ(d.Game().keyCount, 5);
}

TEST_F(Floor5RoomTest, TheMessageIsDrawnUnderTheObjects) {
    // Without this font the message text would not be drawn, and the "text" layer could not be
    // placed.
    d.Game().CreateFont("text", "メイリオ", 25, 3, 3, -1, -1, FontStyle::Upright, "");
    StatueOnSwitch();
    room.statue->state = 3;
    room.statue->frame = 2;
    room.memo->state = 1;
    d.Click(*room.planter);

    std::vector<std::string> layers;
    // Only image and text draws are collected; boxes and other shapes are skipped.
    for (const DrawCommand &call : d.Platform().video.lastFrame) {
        if (std::holds_alternative<ImageDraw>(call.shape)) {
            layers.push_back(BaseName(d.Platform().video.ImagePath(call)));
        } else if (std::holds_alternative<TextDraw>(call.shape)) {
            layers.push_back("text");
        }
    }
    ASSERT_GE(layers.size(), 11u);
    EXPECT_THAT(std::vector<std::string>(layers.begin(), layers.begin() + 11),
                ElementsAre("wall.png#0", "floor.png#0", "text", "panel.png#1", "switch.png",
                            "zou.png#2", "door.png", "chest.png", "desk.png", "planter.png",
                            "message.png"));
}

} // namespace
} // namespace mirelock::test
