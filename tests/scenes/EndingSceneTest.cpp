// The three endings: the picture alone, then four texts told one after another, then the staff
// roll; with no input, with the left button held, and with clicks during the opening wait.

#include "scenes/ClearScene.h"
#include "scenes/GameOverScene.h"
#include "scenes/TrueEndScene.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace mirelock::test {
namespace {

struct EndingCase {
    SceneId id;
    EndingScene &(*scene)(GAME &);
    int wait;
    const char *picture;
    const char *texts[4];
};

const EndingCase kEndings[] = {
    {kGameOverScene,
     [](GAME &g) -> EndingScene & { return g.SceneAt<GameOverScene>(kGameOverScene); },
     180,
     "resource/image/gameover.png",
     {"戦いに敗れてしまった僕たちは研究所から脱出することはかなわなかった。",
      "惨劇の研究所も外から見れば今日も変わらず、煙突からもくもくと鉛色の煙をあげ、",
      "静かな時の中にぽっつり浮いているように見えるのであった。", "GAMEOVER..........."}},
    {kClearScene,
     [](GAME &g) -> EndingScene & { return g.SceneAt<ClearScene>(kClearScene); },
     60,
     "resource/image/clear.png",
     {"最後の敵を倒し、生き残った僕たちは僕たちを閉じ込め実験に使った人間たちへの復讐を誓う。",
      "世界中の都市という都市を壊滅させ、人間に最強の生き物とは何かを知らしめてやるのである。",
      "報復の先にある平穏を求めて。",
      "GAME CLEAR！（※トゥルーエンドもあるよ！もう一度チャレンジしてみよう。）"}},
    {kTrueEndScene,
     [](GAME &g) -> EndingScene & { return g.SceneAt<TrueEndScene>(kTrueEndScene); },
     60,
     "resource/image/trueend.png",
     {"ゼロタイガーは正気に戻り事の全てを知った。戦いの先に待つのは破壊と絶望であり、僕らの力は"
      "それを可能にする。",
      "しかし今生きる者たちとの残された時間を復讐にあてるのは結局、人間たちの作った通りの僕たちの"
      "姿なのである。",
      "僕らは捨てられ忘れ去られてもみんな生きている。生き続ける。",
      "TRUE END！！！（達成度１００％デス！すみずみまでプレイしていただき、ありがとうございました"
      "。）"}},
};

// The player's hand during an ending.
enum class Hand { Idle, Held, ClicksInWait };

// When things happened, in the ending's own update numbers (its frameCount before the update).
struct Timeline {
    int stepStarts[6] = {0, -1, -1, -1, -1, -1};
    int textShown[4] = {-1, -1, -1, -1};
    int staffRollRequest = -1;
    int framesWithoutText = 0; // from the first text on: the window stood empty
};

Timeline Play(GameDriver &d, const EndingCase &c, Hand hand) {
    Timeline t;
    EndingScene &scene = c.scene(d.Game());
    d.MoveTo(320, 180);
    if (hand == Hand::Held) {
        d.Hold(kMouseLeft);
    }
    for (int guard = 0; guard < 5000; ++guard) {
        const int update = scene.frameCount;
        if (hand == Hand::ClicksInWait) {
            // a fresh press every other update of the opening wait, released before it ends
            (update < c.wait - 1 && update % 2 == 0) ? d.Hold(kMouseLeft) : d.Release();
        }
        const int stepBefore = scene.step;
        d.Frame();
        if (scene.step != stepBefore) {
            t.stepStarts[scene.step] = update;
        }
        const std::string shown = GameDriver::Shown(*scene.messageWindow);
        if (t.textShown[0] >= 0 && shown.empty()) {
            t.framesWithoutText += 1;
        }
        for (int i = 0; i < 4; ++i) {
            if (t.textShown[i] < 0 && shown == c.texts[i]) {
                t.textShown[i] = update;
            }
        }
        if (d.Game().FadeState() == Fade::Out) {
            t.staffRollRequest = update;
            EXPECT_EQ(d.Game().NextScene(), kStaffRollScene);
            break;
        }
    }
    d.Release();
    return t;
}

void ExpectTimeline(const Timeline &t, int w, int stepLength) {
    for (int step = 1; step <= 5; ++step) {
        EXPECT_EQ(t.stepStarts[step], w + (step - 1) * stepLength) << "step " << step;
    }
    // Text 1 comes on the update after the wait; texts 2 to 4 replace the one before 31
    // updates into their step.
    EXPECT_EQ(t.textShown[0], w + 1);
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(t.textShown[i], w + i * stepLength + 31) << "text " << i + 1;
    }
    EXPECT_EQ(t.staffRollRequest, w + 4 * stepLength);
}

TEST(EndingScene, WithoutInputEachTextStaysSixHundredOneUpdates) {
    for (const EndingCase &c : kEndings) {
        SCOPED_TRACE(c.picture);
        GameDriver d;
        d.GoTo(c.id);
        const Timeline t = Play(d, c, Hand::Idle);
        ExpectTimeline(t, c.wait, 601);
        // Each text is renewed while it is due: it never fades out before the next replaces it,
        // though a step lasts longer than the window's ten seconds.
        EXPECT_EQ(t.framesWithoutText, 0);
        EXPECT_TRUE(d.WaitUntilScene(kStaffRollScene));
    }
}

TEST(EndingScene, AHeldButtonMovesOnEveryThirtyOneUpdates) {
    for (const EndingCase &c : kEndings) {
        SCOPED_TRACE(c.picture);
        GameDriver d;
        d.GoTo(c.id);
        ExpectTimeline(Play(d, c, Hand::Held), c.wait, 31);
    }
}

TEST(EndingScene, ClicksCannotShortenTheOpeningWait) {
    for (const EndingCase &c : kEndings) {
        SCOPED_TRACE(c.picture);
        GameDriver d;
        d.GoTo(c.id);
        ExpectTimeline(Play(d, c, Hand::ClicksInWait), c.wait, 601);
    }
}

TEST(EndingScene, TheLastTextStaysThroughTheFadeToTheStaffRoll) {
    const EndingCase &c = kEndings[1];
    GameDriver d;
    d.GoTo(c.id);
    Play(d, c, Hand::Held);
    d.Frame(30);
    EXPECT_EQ(GameDriver::Shown(*c.scene(d.Game()).messageWindow), c.texts[3]);
}

TEST(EndingScene, DrawsThePictureAboveTheMessageLines) {
    for (const EndingCase &c : kEndings) {
        SCOPED_TRACE(c.picture);
        GameDriver d;
        d.GoTo(c.id);
        auto picture = d.Platform().video.FindDraws<ImageDraw>(c.picture);
        ASSERT_EQ(picture.size(), 1u);
        EXPECT_EQ(picture[0].x, 0); // a 640 x 360 picture centred on (320, 180)
        EXPECT_EQ(picture[0].y, 0);
    }
}

} // namespace
} // namespace mirelock::test
