/*
 * Shows the corridor with its five doors and sends the player to a floor's room when that door is
 * clicked. The constructor registers the "mainf" font and builds one door sprite per kDoors row,
 * naming each "map.door1" to "map.door5". Update checks every door for a click, plays the door
 * sound and requests that row's scene. Draw paints the wall, the floor and the doors, then the
 * translated label of any hovered door.
 */
#include "scenes/FloorMapScene.h"

#include "game/GAME.h"
#include "platform/Platform.h"
#include "scenes/SceneTable.h"

#include <algorithm>

namespace mirelock {

namespace {

struct Door {
    int x;
    SceneId target;
    const char *label;
};

// The doors stand along the wall, floor 1 on the left.
constexpr int kDoorY = 130;
const Door kDoors[5] = {
    {90, kFloor1Room, "フロア１へ"},  {200, kFloor2Room, "フロア２へ"},
    {310, kFloor3Room, "フロア３へ"}, {425, kFloor4Room, "フロア４へ"},
    {540, kFloor5Room, "フロア５へ"},
};

} // namespace

FloorMapScene::FloorMapScene(GAME *game) : game(game) {
    game->CreateFont("mainf", "メイリオ", 20, 10, 3, -1, -1, FontStyle::Upright, "");
    for (int i = 0; i < 5; ++i) {
        doors[i] = std::make_unique<Sprite>(*game, kDoors[i].x, kDoorY, "door");
        game->NameSprite("map.door" + std::to_string(i + 1), *doors[i]);
    }
}

void FloorMapScene::Update() {
    for (int i = 0; i < 5; ++i) {
        if (doors[i]->IsClicked()) {
            game->PlaySound("door_moving", PlayType::Once, PlayStart::FromTop);
            game->RequestScene(kDoors[i].target);
        }
    }
}

void FloorMapScene::Draw() {
    game->DrawImage(0, 0, "wall", 1, Transparency::Transparent, DebugFrame::Off);
    game->DrawImage(0, 180, "floor", 1, Transparency::Transparent, DebugFrame::Off);
    for (const auto &door : doors) {
        door->Draw();
    }
    // The hovered door's floor, centred under the door: off the message lines, where the
    // overlay's texts stand.
    constexpr int kGap = 4;
    for (int i = 0; i < 5; ++i) {
        if (doors[i]->IsHovered()) {
            const std::string label = game->Translate(kDoors[i].label);
            const int width = game->platform.TextWidth(label, game->FontOf("mainf"));
            // Keeps the label inside the 640-pixel screen: a 200-pixel label under the door at x
            // 90 would start at -10 and is held at 0, and one under the door at x 540 starts at
            // 440.
            const int x = std::clamp(doors[i]->x - width / 2, 0, 640 - width);
            game->DrawShownText(x, doors[i]->y + doors[i]->height / 2 + kGap, label, "white",
                                "mainf", "black");
        }
    }
}

} // namespace mirelock
