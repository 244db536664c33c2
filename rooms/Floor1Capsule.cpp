#include "rooms/Floor1Capsule.h"

#include "game/GAME.h"
#include "game/Skill.h"
#include "platform/Platform.h"
#include "scenes/SceneTable.h"

namespace mirelock {

namespace {

// Each rescue step holds for at least this many frames before a click moves it on, and moves on
// by itself after kStepLongest.
constexpr int kStepShortest = 60;
constexpr int kStepLongest = 120;

} // namespace

Floor1Capsule::Floor1Capsule(GAME *game)
    : game(game), memo(std::make_unique<Sprite>(*game, 320, 300, "message")),
      glass(std::make_unique<Sprite>(*game, 320, 150, "glass")),
      messageWindow(game->NewMessageWindow()) {
    game->NameSprite("capsule1.memo", *memo);
    game->NameSprite("capsule1.glass", *glass);
}

void Floor1Capsule::Enter() {
    if (glass->state == 0) {
        game->RequestBgm("babble", PlayStart::FromTop, PlayType::Looped, 0);
    }
}

void Floor1Capsule::Update() {
    // The way back is always open, even in the middle of the rescue: the step waits for the
    // next visit, since frameCount only runs while this scene is current.
    if (game->input->mouseRight == 1) {
        game->RequestScene(kFloor1Room);
        game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
        game->ResumeLabMusic(LabLoop::Usual);
    }
    UpdateGlass();
    UpdateRescue();
    if (memo->state == 2 && memo->IsClicked()) {
        game->PlaySound("item", PlayType::Once, PlayStart::FromTop);
        messageWindow->ShowMessage(
            "メモを入手した。メッセージウィンドウの右側の手紙アイコンをクリックしてみよう。",
            Seconds(2));
        game->RevealMemo(0);
        memo->state = 3;
    }
    frameCount += 1;
}

void Floor1Capsule::UpdateGlass() {
    if (!glass->IsClicked()) {
        return;
    }
    if (glass->state == 0) {
        if (game->currentSkill == kStrength) {
            game->PlaySound("clash", PlayType::Once, PlayStart::FromTop);
            glass->state = 1;
            glass->frame = 1;
            rescueStep = 1;
            stepStartFrame = frameCount;
        } else {
            messageWindow->ShowMessage("装置の中に改造された虎が閉じ込められている。", Seconds(1));
        }
    } else if (memo->state == 1) {
        messageWindow->ShowMessage(
            "壊された装置の中から、メモ書きが落ちてきた。クリックして拾ってみよう。", Seconds(2));
        memo->state = 2;
    } else if (rescueStep != 1 && rescueStep != 2) {
        messageWindow->ShowMessage("壊された装置だ。", Seconds(1));
    }
}

void Floor1Capsule::UpdateRescue() {
    const int elapsed = frameCount - stepStartFrame;
    switch (rescueStep) {
    case 1:
        messageWindow->ShowMessage("装置を壊すと中から改造された虎が出てきた。", Seconds(2));
        if (elapsed > kStepShortest &&
            (game->input->mouseLeft == 1 || (elapsed > kStepLongest && game->IsMessageRead()))) {
            stepStartFrame = frameCount;
            rescueStep = 2;
            game->PlaySound("get", PlayType::Once, PlayStart::FromTop);
        }
        break;
    case 2:
        messageWindow->ShowMessage("電気トラちゃんが仲間になった。", Seconds(2));
        // Here a button held down from the previous step is enough to go on.
        if (elapsed > kStepShortest && ((game->platform.MouseButtons() & kMouseLeft) != 0 ||
                                        (elapsed > kStepLongest && game->IsMessageRead()))) {
            rescueStep = 3;
            game->AddSkill();
            game->RequestScene(kFloorMapScene);
            // Looped from the very start of the track, unlike the back door's request.
            game->ResumeLabMusic(LabLoop::WholeTrack);
            messageWindow->ShowMessage(" ", Seconds(5));
            memo->state = 1; // the note falls out as the tiger leaves; found on a later visit
        }
        break;
    default:
        break;
    }
}

void Floor1Capsule::Draw() {
    game->DrawImage(0, 0, "wall", 0, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "floor", 0, Transparency::Transparent, DebugFrame::Off);
    glass->Draw();
    if (memo->state == 2) {
        memo->Draw();
    }
    messageWindow->Draw();
}

} // namespace mirelock
