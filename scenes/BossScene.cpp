#include "scenes/BossScene.h"

#include "game/GAME.h"
#include "platform/Platform.h"
#include "scenes/SceneTable.h"

#include <cmath>

namespace mirelock {

namespace {

constexpr int kQuestions = 5;
constexpr int kPauseOffset = 11;        // phase of the pause after question q is q + 11
constexpr int kVerdictPhase = 5;        // reached from the last pause
constexpr int kQuestionFrames = 300;    // a question times out on its 302nd update
constexpr int kPauseFrames = 180;       // the pause ends on its 182nd update
constexpr Seconds kQuestionSeconds{30}; // the question stays in the window while it is open
constexpr Seconds kResultSeconds{3};
constexpr int kFullLife = 5;

const char *const kQuestionTexts[kQuestions] = {
    "①この研究所を作った博士の名前を答えよ", "②この研究プロジェクトの名前は何だ？",
    "③一番最初に作られた個体の名前は何だ？", "④実験で犠牲になった同胞の数は何匹だ？",
    "⑤博士の残した質問への答えは何だ？",
};

// Index into answers of each question's right choice.
constexpr int kCorrectAnswer[kQuestions] = {2, 0, 1, 1, 3};

// The hovered answer is marked by a light tint over its panel, faint enough to keep the light
// text on the dark panel at better than 4.5:1, and a pale gold border on the edge of the
// answer's frame, its hot spot, which stands out against the panels' teal.
constexpr int kHighlightTintOpacity = 48;
constexpr int kHighlightBorder = 2;

} // namespace

BossScene::BossScene(GAME *game) : game(game) {
    answers[0] = std::make_unique<Sprite>(*game, 110, 50, "answer1");
    answers[1] = std::make_unique<Sprite>(*game, 530, 50, "answer2");
    answers[2] = std::make_unique<Sprite>(*game, 110, 285, "answer3");
    answers[3] = std::make_unique<Sprite>(*game, 530, 285, "answer4");
    for (int i = 0; i < 4; ++i) {
        game->NameSprite("boss.answer" + std::to_string(i + 1), *answers[i]);
    }
    phase = 0;
    frameCount = 0;
    messageWindow = game->NewMessageWindow();
    pauseStartFrame = -1;
    questionStartFrame = -1;
}

void BossScene::Update() {
    if (phase >= 0 && phase < kQuestions) {
        UpdateQuestion(phase);
    } else if (phase >= kPauseOffset && phase < kPauseOffset + kQuestions) {
        UpdatePause();
    } else if (phase == kVerdictPhase) {
        TakeVerdict();
    }
    // Each answer picture holds one frame per question; during a pause the pictures keep the
    // choices of the question just closed.
    if (phase < kVerdictPhase) {
        for (const auto &answer : answers) {
            answer->frame = phase;
        }
    }
    frameCount += 1;
}

void BossScene::UpdateQuestion(int question) {
    if (questionStartFrame == -1) {
        questionStartFrame = frameCount;
    }
    // Set again every frame so that the question never fades while it is open.
    messageWindow->ShowMessage(kQuestionTexts[question], kQuestionSeconds);

    // The right answer is tested first; only the first picture found under the pointer counts.
    const int correct = kCorrectAnswer[question];
    int chosen = -1;
    if (answers[correct]->IsClicked()) {
        chosen = correct;
    } else {
        for (int i = 0; i < 4; ++i) {
            if (i != correct && answers[i]->IsClicked()) {
                chosen = i;
                break;
            }
        }
    }
    if (chosen == correct) {
        messageWindow->ShowMessage("正解だ。", kResultSeconds);
        game->PlaySound("attack", PlayType::Once, PlayStart::FromTop);
        phase = question + kPauseOffset;
        return;
    }
    if (chosen >= 0) {
        messageWindow->ShowMessage("間違いだ。", kResultSeconds);
        game->LoseLife();
        game->PlaySound("damege", PlayType::Once, PlayStart::FromTop);
        phase = question + kPauseOffset;
        return;
    }
    if (frameCount - questionStartFrame > kQuestionFrames) {
        messageWindow->ShowMessage("時間切れだ。", kResultSeconds);
        game->LoseLife();
        game->PlaySound("damege", PlayType::Once, PlayStart::FromTop);
        phase = question + kPauseOffset;
    }
}

void BossScene::UpdatePause() {
    // Clicks are not looked at: the pause only runs out.
    if (pauseStartFrame == -1) {
        pauseStartFrame = frameCount;
        return;
    }
    if (frameCount - pauseStartFrame > kPauseFrames) {
        phase -= kPauseOffset - 1; // the next question, or the verdict after the last
        pauseStartFrame = -1;
        questionStartFrame = -1;
    }
}

void BossScene::TakeVerdict() {
    // The scene change stops further updates, so the verdict is taken once.
    if (game->playerLife == 0) {
        game->RequestScene(kGameOverScene);
    } else if (game->playerLife == kFullLife && game->MemosFound() == 5) {
        game->RequestScene(kTrueEndScene);
    } else {
        game->RequestScene(kClearScene);
    }
}

void BossScene::Draw() {
    game->DrawImage(0, 0, "boss_5", 1, Transparency::Transparent, DebugFrame::Off);
    const bool questionOpen = phase < kVerdictPhase;
    for (const auto &answer : answers) {
        answer->Draw();
        if (questionOpen && answer->IsHovered()) {
            Platform &platform = game->platform;
            const int left = answer->x - answer->width / 2, top = answer->y - answer->height / 2;
            const int right = left + answer->width, bottom = top + answer->height;
            platform.SetBlendMode(BlendMode::Alpha, kHighlightTintOpacity);
            platform.DrawBox(left, top, right, bottom, platform.Colour(95, 199, 187), Fill::Solid);
            platform.SetBlendMode(BlendMode::None, 0);
            for (int inset = 0; inset < kHighlightBorder; ++inset) {
                platform.DrawBox(left + inset, top + inset, right - inset, bottom - inset,
                                 platform.Colour(250, 226, 140), Fill::Outline);
            }
        }
    }
    if (questionOpen) {
        // Seconds left; a full five before the question's first update (during the fade-in).
        double left = kQuestionFrames / 60.0;
        if (questionStartFrame != -1) {
            left = (kQuestionFrames - (frameCount - questionStartFrame)) / 60.0;
        }
        // In the last frame before the time-out the figure dips just below zero; the player is
        // never shown "-0".
        if (left < 0.0) {
            left = 0.0;
        }
        // The count is the figure shown: %.0f rounds as the current rounding mode does.
        const auto shown = static_cast<unsigned long>(std::nearbyint(left));
        game->DrawCountedStringWithFont(10, 410, "white", "text", shown, "残り%.0f秒", "残り%.0f秒",
                                        left);
    }
    messageWindow->Draw();
}

} // namespace mirelock
