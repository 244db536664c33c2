#pragma once

// Floor 3 played through the driver: the moves that reach its close-ups and the readings of what
// the last frame showed, shared by the room's test files (the room view, the desk, the
// chandelier and the capsule).

#include "rooms/Floor3Room.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace mirelock::test {

// What a click on a beaker does, with the mode it needs.
enum class Act { Pour800, Pour500, Drain800, Drain500, Move800, Move500 };
using A = Act;

class Floor3RoomTest : public ::testing::Test {
protected:
    void SetUp() override { d.GoTo(kFloor3Room); }

    // ---- moves ----
    void OpenDesk() {
        d.Click(*room.balance);
        ASSERT_EQ(room.view, Floor3Room::kDeskView);
    }
    void OpenChandelier() {
        d.Click(*room.chandelierLeft);
        ASSERT_EQ(room.view, Floor3Room::kChandelierView);
    }
    // Desk: a candle from its home place onto the left pan.
    void PutOnPan(int candle) {
        d.Click(*room.candles[candle]);
        d.Click(*room.candlePan);
    }
    void Beaker(Act act) {
        const int mode = static_cast<int>(act) / 2;
        Sprite *buttons[3] = {room.pourButton.get(), room.drainButton.get(), room.moveButton.get()};
        d.Click(*buttons[mode]);
        const bool big = static_cast<int>(act) % 2 == 0;
        d.Click(big ? *room.beaker800 : *room.beaker500);
    }
    void EmptyBeakers() {
        Beaker(A::Drain800);
        Beaker(A::Drain500);
    }
    void Beakers(const std::vector<Act> &acts) {
        EmptyBeakers();
        for (Act act : acts) {
            Beaker(act);
        }
    }
    // Chandelier: a candle from its home place onto plate p.
    void PutOnPlate(int candle, int p) {
        d.Click(*room.candles[candle]);
        d.Click(*room.plateSpots[p]);
    }
    void LoadPlates(const std::vector<std::vector<int>> &load) {
        OpenChandelier();
        for (int p = 0; p < static_cast<int>(load.size()); ++p) {
            for (int candle : load[p]) {
                PutOnPlate(candle, p);
            }
        }
        d.Click(*room.doneButton);
        ASSERT_EQ(room.view, Floor3Room::kRoomView);
    }
    void LightRoom() { LoadPlates({{0}, {4, 8}, {2, 1}, {3, 5}, {6, 7}}); }

    // ---- what the last frame shows ----
    std::vector<TextDraw> TextsAt(int x, int y) {
        std::vector<TextDraw> found;
        for (const TextDraw &call : d.Platform().video.FindDraws<TextDraw>()) {
            if (call.x == x && call.y == y) {
                found.push_back(call);
            }
        }
        return found;
    }
    // The request that drew a text at (x, y), with the blend it was drawn under; null if none.
    const DrawCommand *TextCallAt(int x, int y) {
        for (const DrawCommand &call : d.Platform().video.lastFrame) {
            const auto *text = std::get_if<TextDraw>(&call.shape);
            if (text && text->x == x && text->y == y) {
                return &call;
            }
        }
        return nullptr;
    }
    std::string TextAt(int x, int y) {
        std::vector<TextDraw> found = TextsAt(x, y);
        return found.size() == 1 ? found[0].text
                                 : std::to_string(found.size()) + " texts at this place";
    }
    int Plays(const std::string &sound) {
        return static_cast<int>(std::count_if(
            d.Platform().audio.sounds.begin(), d.Platform().audio.sounds.end(),
            [&](const SoundCall &call) {
                return call.op == "play" && call.path == "resource/music/" + sound + ".ogg";
            }));
    }
    // The shapes of one kind in colour, drawn see-through at opacity.
    template <typename Shape> std::vector<Shape> Translucent(int colour, int opacity) {
        std::vector<Shape> found;
        for (const DrawCommand &command : d.Platform().video.lastFrame) {
            const Shape *shape = std::get_if<Shape>(&command.shape);
            if (shape && shape->colour == colour && command.blend == BlendMode::Alpha &&
                command.blendParameter == opacity) {
                found.push_back(*shape);
            }
        }
        return found;
    }
    std::vector<BoxDraw> Boxes(int colour, int opacity) {
        return Translucent<BoxDraw>(colour, opacity);
    }
    bool ShadowDrawn() { return !d.Platform().video.FindDraws<TriangleDraw>().empty(); }
    std::string Shown() { return GameDriver::Shown(*room.messageWindow); }

    GameDriver d;
    Floor3Room &room = d.Game().SceneAt<Floor3Room>(kFloor3Room);
};

} // namespace mirelock::test
