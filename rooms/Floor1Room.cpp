/*
 * Runs the floor 1 room scene. Each Update handles clicks on the glass pane, then, once it is
 * broken, the door, the key and the right-click exit, then moves the bubbles. The glass sprite's
 * state carries the room's progress: Enter, Update and Draw read it, UpdateGlass raises it. The
 * key sprite's state gates the door to the capsule scene.
 */
#include "rooms/Floor1Room.h"

#include "game/GAME.h"
#include "game/Skill.h"
#include "platform/Platform.h"
#include "scenes/SceneTable.h"

namespace mirelock {

namespace {

// Enter compares the glass state against a literal 3 rather than this constant, so the two must
// stay equal.
constexpr int kGlassBroken = 3; // crack stages 0, 1, 2 are drawn; 3 means the pane is gone

// A bubble that has risen past this line is finished and comes back lower down.
constexpr int kBubbleTop = -60;

} // namespace

Floor1Room::Floor1Room(GAME *game) : game(game) {
    frameCount = 0;
    glass = std::make_unique<Sprite>(*game, 320, 180, "glass0");
    door = std::make_unique<Sprite>(*game, 300, 130, "door");
    desk = std::make_unique<Sprite>(*game, 100, 200, "desk");
    key = std::make_unique<Sprite>(*game, 100, 150, "key");
    game->NameSprite("floor1.glass", *glass);
    game->NameSprite("floor1.door", *door);
    game->NameSprite("floor1.key", *key);
    // Bubbles start anywhere in a 640 by 360 area; respawned bubbles use a y range of 300 instead
    // (see UpdateBubbles).
    for (auto &bubble : bubbles) {
        bubble = std::make_unique<Bubble>();
        bubble->x = game->platform.Random(640);
        bubble->y = game->platform.Random(360);
        bubble->alive = true;
        bubble->speed = 1.0f;
        bubble->scale = static_cast<float>(game->platform.Random(10) * 0.1 + 0.5); // 0.5 .. 1.5
    }
    messageWindow = game->NewMessageWindow();
}

void Floor1Room::Enter() {
    if (glass->state != 3) {
        // Only while the pane is unbroken; after the break no track is requested on entry.
        game->RequestBgm("babble", PlayStart::FromTop, PlayType::Looped, 0);
    }
}

void Floor1Room::Update() {
    UpdateGlass();
    // The blow that breaks the pane already reaches the door and the key behind it.
    if (glass->state == kGlassBroken) {
        // The right-click exit is checked only in there, so the room cannot be left before the
        // pane is broken.
        UpdateBrokenOut();
    }
    UpdateBubbles();
    frameCount += 1;
}

void Floor1Room::UpdateGlass() {
    if (glass->state == kGlassBroken || !glass->IsClicked()) {
        return;
    }
    if (game->currentSkill != kStrength) {
        messageWindow->ShowMessage("ガラスが厚くて外に出られない。怪力で叩けば壊せるかもしれない。",
                                   Seconds(1));
        return;
    }
    game->PlaySound("clash", PlayType::Once, PlayStart::FromTop);
    // Traced: the first strong blow takes state 0 to 1, the second 1 to 2, each shown as that
    // crack frame; the third finds state 2 and falls through.
    if (glass->state < 2) {
        glass->state += 1;
        glass->frame = glass->state;
        return;
    }
    // The third blow: the last crack frame stays, but the pane is no longer drawn or hit.
    glass->state = kGlassBroken;
    // Replaces the babble track that Enter requested while the pane stood.
    game->ResumeLabMusic(LabLoop::Usual);
}

void Floor1Room::UpdateBrokenOut() {
    if (door->IsClicked()) {
        if (game->currentSkill != kExamine) {
            messageWindow->ShowMessage("扉は殴ったりせずに調べよう。", Seconds(1));
        } else if (key->state == 1) {
            game->RequestBgm("babble", PlayStart::FromTop, PlayType::Looped, 0);
            game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
            game->RequestScene(kFloor1Capsule);
        } else {
            messageWindow->ShowMessage("鍵１が必要だ。", Seconds(1));
        }
    }
    // Checked after the door, so one click cannot both take the key and open the door: the door
    // still saw key state 0 this frame.
    if (key->IsClicked() && key->state == 0 && game->currentSkill == kExamine) {
        game->PlaySound("get", PlayType::Once, PlayStart::FromTop);
        messageWindow->ShowMessage("鍵１を入手した。", Seconds(2));
        game->AddKey();
        key->state = 1;
    }
    if (game->input->mouseRight == 1) {
        game->RequestScene(kFloorMapScene);
        game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
        messageWindow->ShowMessage(" ", Seconds(2)); // clears whatever the room was saying
    }
}

void Floor1Room::UpdateBubbles() {
    for (auto &bubble : bubbles) {
        if (bubble->alive) {
            // Speed rises by 0.1 each frame, so after 10 frames a bubble moves about 2 pixels per
            // frame.
            bubble->speed += 0.1f;
            // Tested before this frame's move, so a bubble goes one frame past the line before it
            // is marked dead, and respawns the frame after.
            if (bubble->y < kBubbleTop) {
                bubble->alive = false;
            }
        } else {
            // The respawned bubble still moves up by the reset speed of 1 on this same frame.
            bubble->x = game->platform.Random(640);
            bubble->y = game->platform.Random(300);
            bubble->speed = 1.0f;
            bubble->alive = true;
        }
        // The float result truncates toward zero: at y 100 and speed 1.1 it gives 98 (from 98.9),
        // at y -10 it gives -11 (from -11.1).
        bubble->y = static_cast<int>(bubble->y - bubble->speed);
    }
}

void Floor1Room::Draw() {
    game->DrawImage(0, 0, "wall", 0, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "floor", 0, Transparency::Transparent, DebugFrame::Off);
    door->Draw();
    desk->Draw();
    if (key->state == 0) {
        key->Draw();
    }
    if (glass->state != kGlassBroken) {
        glass->Draw();
        for (auto &bubble : bubbles) {
            // Each bubble wobbles sideways by up to three pixels, afresh every frame.
            const int right = game->platform.Random(3);
            const int left = game->platform.Random(3);
            game->DrawImageRotated(bubble->x + right - left, bubble->y, "awa", 1,
                                   Transparency::Transparent, Mirror::None, DebugFrame::Off,
                                   bubble->scale, 0.0);
        }
    }
    // Drawn last so messages sit over the room and the bubbles.
    messageWindow->Draw();
}

} // namespace mirelock
