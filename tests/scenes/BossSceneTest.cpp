// The boss quiz: five timed questions, the pause after each, life, and the verdict.

#include "scenes/BossScene.h"
#include "support/Contrast.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <variant>
#include <vector>

namespace mirelock::test {
namespace {

constexpr int kCorrect[5] = {2, 0, 1, 1, 3}; // answer picture of each question's right choice

const char *const kQuestions[5] = {
    "①この研究所を作った博士の名前を答えよ", "②この研究プロジェクトの名前は何だ？",
    "③一番最初に作られた個体の名前は何だ？", "④実験で犠牲になった同胞の数は何匹だ？",
    "⑤博士の残した質問への答えは何だ？",
};

// A game standing at the boss, after the fade-in: the next frame is the quiz's first update.
class Quiz {
public:
    Quiz() {
        // The window and countdown font belongs to the floor 3 room; registered here so that
        // the quiz's lines are drawn whatever that room does.
        d.Game().CreateFont("text", "メイリオ", 25, 3, 3, -1, -1, FontStyle::Upright, "");
        d.GoTo(kBossScene);
    }

    BossScene &boss() { return d.Game().SceneAt<BossScene>(kBossScene); }
    std::string Shown() { return GameDriver::Shown(*boss().messageWindow); }

    int Plays(const std::string &sound) {
        const std::string path = "resource/music/" + sound + ".ogg";
        return static_cast<int>(
            std::count_if(d.Platform().audio.sounds.begin(), d.Platform().audio.sounds.end(),
                          [&](const SoundCall &c) { return c.op == "play" && c.path == path; }));
    }

    std::string Countdown() {
        auto texts = d.Platform().video.FindDraws<TextDraw>("残り");
        return texts.empty() ? std::string() : texts[0].text;
    }

    // Runs frames until question q is open and has had its first update.
    void UntilQuestion(int q) {
        for (int guard = 0; guard < 3000 && (boss().phase != q || boss().questionStartFrame < 0);
             ++guard) {
            d.Frame();
        }
        ASSERT_EQ(boss().phase, q);
    }

    // 'R' right answer, 'W' a wrong one, 'T' no answer until the time-out.
    void Answer(int q, char how) {
        UntilQuestion(q);
        if (how == 'R') {
            d.Click(*boss().answers[kCorrect[q]]);
        } else if (how == 'W') {
            d.Click(*boss().answers[(kCorrect[q] + 1) % 4]);
        } else {
            while (boss().phase == q) {
                d.Frame();
            }
        }
        ASSERT_EQ(boss().phase, q + 11);
    }

    GameDriver d;
};

TEST(BossScene, AnUnansweredQuestionTimesOutOnItsThreeHundredSecondUpdate) {
    Quiz quiz;
    BossScene &boss = quiz.boss();
    EXPECT_EQ(quiz.Countdown(), "残り5秒"); // before the first update

    // (updates run so far, countdown drawn after them)
    const std::pair<int, const char *> countdown[] = {
        {1, "残り5秒"}, {121, "残り3秒"}, {241, "残り1秒"}, {300, "残り0秒"}, {301, "残り0秒"},
    };
    int run = 0;
    for (const auto &[updates, text] : countdown) {
        quiz.d.Frame(updates - run);
        run = updates;
        SCOPED_TRACE(updates);
        EXPECT_EQ(quiz.Countdown(), text);
        EXPECT_EQ(boss.phase, 0);
        EXPECT_EQ(quiz.Shown(), kQuestions[0]);
    }
    EXPECT_EQ(boss.questionStartFrame, 0);
    EXPECT_EQ(quiz.Plays("damege"), 0);

    quiz.d.Frame(); // the 302nd update
    EXPECT_EQ(boss.phase, 11);
    EXPECT_EQ(quiz.d.Game().playerLife, 4);
    EXPECT_EQ(quiz.Shown(), "時間切れだ。");
    EXPECT_EQ(quiz.Plays("damege"), 1);
    EXPECT_EQ(quiz.Countdown(), ""); // no countdown during the pause

    // The pause: 182 updates, the next question opening on the 183rd.
    quiz.d.Frame(181);
    EXPECT_EQ(boss.phase, 11);
    EXPECT_EQ(boss.pauseStartFrame, 302);
    quiz.d.Frame();
    EXPECT_EQ(boss.phase, 1);
    EXPECT_EQ(boss.pauseStartFrame, -1);
    EXPECT_EQ(boss.questionStartFrame, -1);
    EXPECT_EQ(boss.answers[0]->frame, 1); // the new choices come with the end of the pause
    quiz.d.Frame();
    EXPECT_EQ(boss.questionStartFrame, 484);
    EXPECT_EQ(quiz.Shown(), kQuestions[1]);
    EXPECT_EQ(quiz.d.Game().playerLife, 4);
}

TEST(BossScene, RightAnswersAttackAndWrongOnesCostOneLife) {
    struct AnswerCase {
        int question;
        int answer;
        const char *message;
        const char *sound;
        int life;
    } const cases[] = {
        {0, 2, "正解だ。", "attack", 5},   {0, 0, "間違いだ。", "damege", 4},
        {0, 1, "間違いだ。", "damege", 4}, {0, 3, "間違いだ。", "damege", 4},
        {1, 0, "正解だ。", "attack", 5},   {2, 1, "正解だ。", "attack", 5},
        {3, 1, "正解だ。", "attack", 5},   {4, 3, "正解だ。", "attack", 5},
        {4, 2, "間違いだ。", "damege", 4},
    };
    for (const AnswerCase &c : cases) {
        SCOPED_TRACE(::testing::Message() << "question " << c.question << " answer " << c.answer);
        Quiz quiz;
        for (int q = 0; q < c.question; ++q) {
            quiz.Answer(q, 'R');
        }
        quiz.UntilQuestion(c.question);
        const int attacks = quiz.Plays("attack");
        const int damages = quiz.Plays("damege");
        quiz.d.Click(*quiz.boss().answers[c.answer]);
        EXPECT_EQ(quiz.boss().phase, c.question + 11);
        EXPECT_EQ(quiz.Shown(), c.message);
        EXPECT_EQ(quiz.d.Game().playerLife, c.life);
        EXPECT_EQ(quiz.Plays("attack") - attacks, std::string(c.sound) == "attack" ? 1 : 0);
        EXPECT_EQ(quiz.Plays("damege") - damages, std::string(c.sound) == "damege" ? 1 : 0);
        for (const auto &answer : quiz.boss().answers) {
            EXPECT_EQ(answer->frame, c.question); // the closed question's choices stay
        }
    }
}

TEST(BossScene, APauseLastsOneHundredEightyTwoUpdatesAndIgnoresClicks) {
    Quiz quiz;
    BossScene &boss = quiz.boss();
    quiz.d.Frame(10);
    const int answeredAt = boss.frameCount;
    quiz.d.Click(*boss.answers[0]); // wrong: one life
    ASSERT_EQ(boss.phase, 11);
    ASSERT_EQ(quiz.d.Game().playerLife, 4);
    EXPECT_EQ(boss.pauseStartFrame, answeredAt + 1);

    quiz.d.Click(*boss.answers[1]); // another wrong one
    quiz.d.Click(*boss.answers[2]); // and the right one, too late
    EXPECT_EQ(boss.phase, 11);
    EXPECT_EQ(quiz.d.Game().playerLife, 4);
    EXPECT_EQ(quiz.Plays("damege"), 1);
    EXPECT_EQ(quiz.Plays("attack"), 0);
    EXPECT_EQ(quiz.Shown(), "間違いだ。");

    quiz.d.Frame(answeredAt + 182 - boss.frameCount); // up to the pause's 181st update
    EXPECT_EQ(boss.phase, 11);
    quiz.d.Frame(); // its 182nd
    EXPECT_EQ(boss.phase, 1);
    quiz.d.Frame();
    EXPECT_EQ(boss.questionStartFrame, answeredAt + 183);
}

// The hovered answer's highlight: boxes inside the answer's frame, the outermost on its edge
// (its hot spot), and whatever is laid over the text keeps the answer pictures' light text
// (#eaf4f2) on the lighter end of their dark panel (#1f3a3e) at 4.5:1 or better.
TEST(BossScene, HighlightsTheHoveredAnswerOnlyWhileAQuestionIsOpen) {
    Quiz quiz;
    BossScene &boss = quiz.boss();
    auto highlights = [&] {
        std::vector<DrawCommand> found;
        for (const DrawCommand &c : quiz.d.Platform().video.lastFrame) {
            const auto *box = std::get_if<BoxDraw>(&c.shape);
            if (box && box->x2 - box->x1 < 640) { // the fade's full-screen box aside
                found.push_back(c);
            }
        }
        return found;
    };
    struct Rgb {
        double r, g, b;
    };
    auto over = [](Rgb under, const DrawCommand &c) {
        const int colour = std::get<BoxDraw>(c.shape).colour;
        const double a = c.blend == BlendMode::Alpha ? c.blendParameter / 255.0 : 1.0;
        return Rgb{under.r + a * (((colour >> 16) & 0xFF) - under.r),
                   under.g + a * (((colour >> 8) & 0xFF) - under.g),
                   under.b + a * ((colour & 0xFF) - under.b)};
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Sprite &answer = *boss.answers[i];
        const BoxDraw frame{answer.x - answer.width / 2, answer.y - answer.height / 2,
                            answer.x + answer.width / 2, answer.y + answer.height / 2};
        quiz.d.MoveTo(frame.x2 - 1, frame.y1);
        quiz.d.Frame();
        const std::vector<DrawCommand> found = highlights();
        ASSERT_FALSE(found.empty());
        Rgb text{0xea, 0xf4, 0xf2}, face{0x1f, 0x3a, 0x3e};
        bool onTheEdge = false;
        for (const DrawCommand &c : found) {
            const BoxDraw &box = std::get<BoxDraw>(c.shape);
            EXPECT_TRUE(box.x1 >= frame.x1 && box.y1 >= frame.y1 && box.x2 <= frame.x2 &&
                        box.y2 <= frame.y2)
                << box.x1 << "," << box.y1 << " " << box.x2 << "," << box.y2;
            onTheEdge = onTheEdge || (box.x1 == frame.x1 && box.y1 == frame.y1 &&
                                      box.x2 == frame.x2 && box.y2 == frame.y2);
            if (box.fill) {
                text = over(text, c), face = over(face, c);
            }
        }
        EXPECT_TRUE(onTheEdge);
        EXPECT_GE(ContrastRatio(RelativeLuminance(text.r, text.g, text.b),
                                RelativeLuminance(face.r, face.g, face.b)),
                  4.5);
    }
    quiz.d.MoveTo(320, 200);
    quiz.d.Frame();
    EXPECT_TRUE(highlights().empty());

    quiz.d.Click(*boss.answers[2]);
    quiz.d.MoveTo(boss.answers[0]->x, boss.answers[0]->y);
    quiz.d.Frame();
    ASSERT_EQ(boss.phase, 11);
    EXPECT_TRUE(highlights().empty());
    // and the blend mode is back to none for whatever is drawn next
    EXPECT_EQ(quiz.d.Platform().video.lastFrame.back().blend, BlendMode::None);
}

TEST(BossScene, DrawsTheBossAndTheCurrentChoices) {
    Quiz quiz;
    quiz.Answer(0, 'R');
    quiz.UntilQuestion(1);
    auto boss = quiz.d.Platform().video.FindDraws<ImageDraw>("resource/image/boss_5.png");
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_EQ(boss[0].x, 0);
    EXPECT_EQ(boss[0].y, 0);
    const char *const pictures[4] = {"answer1.png#1", "answer2.png#1", "answer3.png#1",
                                     "answer4.png#1"};
    for (const char *picture : pictures) {
        EXPECT_EQ(quiz.d.Platform().video.FindDraws<ImageDraw>(picture).size(), 1u) << picture;
    }
}

struct VerdictCase {
    const char *plan; // per question: R right, W wrong, T time-out
    int memos;        // memo icons active
    int startLife;
    SceneId ending;
    int life;
};

const VerdictCase kVerdicts[] = {
    {"RRRRR", 5, 5, kTrueEndScene, 5},  {"WRRRR", 5, 5, kClearScene, 4},
    {"RRRRT", 5, 5, kClearScene, 4},    {"RRRRR", 4, 5, kClearScene, 5},
    {"RRRRR", 0, 5, kClearScene, 5},    {"WWWWR", 5, 5, kClearScene, 1},
    {"WWWWW", 5, 5, kGameOverScene, 0}, {"TTTTT", 0, 5, kGameOverScene, 0},
    {"WWWRR", 5, 2, kGameOverScene, 0}, {"RRRRR", 5, 4, kClearScene, 4},
};

TEST(BossScene, TheVerdictChoosesTheEnding) {
    for (const VerdictCase &c : kVerdicts) {
        SCOPED_TRACE(::testing::Message()
                     << c.plan << " memos " << c.memos << " life " << c.startLife);
        Quiz quiz;
        quiz.d.Game().playerLife = c.startLife;
        for (int i = 0; i < c.memos; ++i) {
            quiz.d.Game().memoIcons[i]->active = 1;
        }
        for (int q = 0; q < 5; ++q) {
            quiz.Answer(q, c.plan[q]);
        }
        BossScene &boss = quiz.boss();
        while (boss.phase != 5) {
            quiz.d.Frame();
        }
        EXPECT_EQ(quiz.d.Game().FadeState(), Fade::None);
        for (const auto &answer : boss.answers) {
            EXPECT_EQ(answer->frame, 4);
        }
        quiz.d.Frame(); // the verdict
        EXPECT_EQ(quiz.d.Game().FadeState(), Fade::Out);
        EXPECT_EQ(quiz.d.Game().NextScene(), c.ending);
        EXPECT_EQ(quiz.d.Game().playerLife, c.life);
        EXPECT_TRUE(quiz.d.WaitUntilScene(c.ending));
        EXPECT_EQ(boss.phase, 5); // the quiz stays decided
    }
}

} // namespace
} // namespace mirelock::test
