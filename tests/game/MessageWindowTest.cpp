// The message window: byte-cut lines and a time that counts its own draws.

#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

using test::GameDriver;

struct MessageWindowFixture : ::testing::Test {
    GameDriver d;
    std::unique_ptr<MessageWindow> owned = d.Game().NewMessageWindow();
    MessageWindow &window = *owned;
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

// The fifth memo is four lines long: its second sentence shows on a second page, after the first
// has stood its time, at either pace.
TEST_F(MessageWindowFixture, ATextLongerThanThreeLinesShowsPageByPage) {
    for (const MessagePace pace : {MessagePace::Reading, MessagePace::Original}) {
        SCOPED_TRACE(MessagePaceName(pace));
        d.Game().SetMessagePace(pace);
        window.ShowMessage(d.Game().memoTexts[4], Seconds(3));
        std::vector<std::vector<std::string>> pages;
        for (std::vector<TextDraw> draws; !(draws = DrawOnce()).empty();) {
            std::vector<std::string> lines;
            for (const TextDraw &draw : draws) {
                lines.push_back(draw.text);
            }
            if (pages.empty() || pages.back() != lines) {
                pages.push_back(lines);
            }
        }
        // The page turns between the memo's two sentences, not three characters before its end.
        const std::vector<std::vector<std::string>> expected = {
            {"メモ５：コストに対しての成功が見込めず、",
             "この計画は徐々に凍結へと向かっていった。"},
            {"彼らはみなここで捨てられ死んでいくのだろ", "うか。"}};
        EXPECT_EQ(pages, expected);
    }
}

// At the reading pace a text stays until it could be read, never shorter than asked; the
// original pace keeps exactly the seconds asked.
TEST_F(MessageWindowFixture, ALongTextStaysUntilItCanBeReadUnlessTheOriginalTimesAreChosen) {
    const std::string glass = "ガラスが厚くて外に出られない。怪力で叩けば壊せるかもしれない。";
    struct Case {
        MessagePace pace;
        std::string text;
        int draws;
    };
    const Case cases[] = {
        {MessagePace::Reading, glass, ReadingFrames(glass, Language::Japanese) - 1},
        {MessagePace::Reading, "鍵", 59}, // quicker to read than the second asked
        {MessagePace::Original, glass, 59},
    };
    for (const Case &c : cases) {
        d.Game().SetMessagePace(c.pace);
        window.ShowMessage(c.text, Seconds(1));
        int shown = 0;
        while (!DrawOnce().empty()) {
            ++shown;
        }
        EXPECT_EQ(shown, c.draws) << MessagePaceName(c.pace) << " " << c.text;
    }
}

// The endings and the rescue show their text anew every frame: it is read from the first.
TEST_F(MessageWindowFixture, TheSameTextShownEveryFrameIsReadFromItsFirstShowing) {
    const std::string text = "ガラスが厚くて外に出られない。";
    int draws = 0;
    do {
        window.ShowMessage(text, Seconds(1));
        DrawOnce();
        ++draws;
    } while (!window.IsRead());
    EXPECT_EQ(draws, ReadingFrames(text, Language::Japanese));
    d.Game().SetMessagePace(MessagePace::Original);
    window.ShowMessage("別の文", Seconds(1));
    EXPECT_TRUE(window.IsRead()) << "nothing waits at the original pace";
}

// Two windows share the lines at the bottom: the newest text hides the other, which stays hidden
// while its scene keeps showing it, and comes back with a text of its own.
TEST_F(MessageWindowFixture, TheNewestTextTakesTheLinesFromAnotherWindow) {
    const std::unique_ptr<MessageWindow> overlayWindow = d.Game().NewMessageWindow();
    MessageWindow &overlay = *overlayWindow;
    window.ShowMessage("部屋の文", Seconds(3));
    ASSERT_EQ(DrawOnce().size(), 1u);
    overlay.ShowMessage("メモの文", Seconds(3));
    window.ShowMessage("部屋の文", Seconds(3)); // a scene that shows its text every frame
    EXPECT_TRUE(DrawOnce().empty());
    d.Platform().video.draws.clear();
    overlay.Draw();
    EXPECT_EQ(d.Platform().video.FindPending<TextDraw>().size(), 1u);
    EXPECT_TRUE(d.Game().IsMessageRead() == overlay.IsRead());

    window.ShowMessage("新しい文", Seconds(3));
    ASSERT_EQ(DrawOnce().size(), 1u);
    d.Platform().video.draws.clear();
    overlay.Draw();
    EXPECT_TRUE(d.Platform().video.FindPending<TextDraw>().empty());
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
