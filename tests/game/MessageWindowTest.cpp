// The message window: byte-cut lines and a time that counts its own draws.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

using test::GameDriver;

struct MessageWindowFixture : ::testing::Test {
    GameDriver d;
    MessageWindow window{&d.Game()};
    void SetUp() override {
        d.Game().CreateFont("text", "メイリオ", 25, 3, 3, -1, -1, FontStyle::Upright, "");
    }
    std::vector<TextDraw> DrawOnce() {
        d.Platform().video.draws.clear();
        window.Draw();
        EXPECT_EQ(d.Platform().video.FindPending<TextDraw>().size(),
                  d.Platform().video.draws.size())
            << "the window draws texts only";
        return d.Platform().video.FindPending<TextDraw>();
    }
};

TEST_F(MessageWindowFixture, LinesAreCutEvery40Bytes) {
    struct Case {
        std::size_t bytes;
        std::vector<std::size_t> lines;
    };
    const Case cases[] = {
        {0, {0}}, {40, {40}}, {41, {40, 1}}, {80, {40, 40}}, {81, {40, 40, 1}}, {130, {40, 40, 40}},
    };
    for (const Case &c : cases) {
        window.ShowMessage(std::string(c.bytes, 'a'), Seconds(1));
        std::vector<TextDraw> draws = DrawOnce();
        ASSERT_EQ(draws.size(), c.lines.size()) << c.bytes;
        for (std::size_t i = 0; i < draws.size(); ++i) {
            EXPECT_EQ(draws[i].text.size(), c.lines[i]) << c.bytes;
            EXPECT_EQ(draws[i].x, 10);
            EXPECT_EQ(draws[i].y, 380 + 30 * static_cast<int>(i));
            EXPECT_EQ(draws[i].colour, 0xFFFFFF);
            EXPECT_EQ(draws[i].edgeColour, 0);
        }
    }
}

TEST_F(MessageWindowFixture, FifthMemoShowsTwentyCharactersPerLine) {
    window.ShowMessage(d.Game().memoTexts[4], Seconds(3));
    std::vector<TextDraw> draws = DrawOnce();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].text, "メモ５：コストに対しての成功が見込めず、");
    EXPECT_EQ(draws[2].text, "彼らはみなここで捨てられ死んでいくのだろ");
}

TEST_F(MessageWindowFixture, ShownForSecondsTimes60MinusOneDraws) {
    for (int seconds : {1, 3}) {
        window.ShowMessage("abc", Seconds(seconds));
        int shown = 0;
        while (!DrawOnce().empty()) {
            ++shown;
        }
        EXPECT_EQ(shown, seconds * 60 - 1) << seconds;
        EXPECT_EQ(window.visible, 0);
    }
}

TEST_F(MessageWindowFixture, NewTextReplacesAndRestartsTheTime) {
    window.ShowMessage("first", Seconds(1));
    for (int i = 0; i < 50; ++i) {
        DrawOnce();
    }
    window.ShowMessage("second", Seconds(1));
    int shown = 0;
    for (std::vector<TextDraw> draws; !(draws = DrawOnce()).empty(); ++shown) {
        EXPECT_EQ(draws[0].text, "second");
    }
    EXPECT_EQ(shown, 59);
}

} // namespace
} // namespace mirelock
