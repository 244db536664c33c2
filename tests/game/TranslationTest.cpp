// The game in English: shown texts looked up in the catalogue when they are shown, laid out at
// spaces in the message window, texts without an entry left Japanese, formats translated.

#include "game/TextWrap.h"
#include "support/GameDriver.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

using test::GameDriver;

struct EnglishFixture : ::testing::Test {
    GameDriver d;
    std::unique_ptr<MessageWindow> owned = d.Game().NewMessageWindow();
    MessageWindow &window = *owned;
    void SetUp() override {
        d.Game().CreateFont("text", "メイリオ", 25, 3, 3, -1, -1, FontStyle::Upright, "");
        d.Game().SetLanguage(Language::English);
    }
    std::vector<std::string> ShownLines() {
        d.Platform().video.draws.clear();
        window.Draw();
        std::vector<std::string> lines;
        for (const TextDraw &call : d.Platform().video.FindPending<TextDraw>()) {
            lines.push_back(call.text);
        }
        return lines;
    }
};

TEST_F(EnglishFixture, ATextIsShownInEnglishAndFallsBackToJapanese) {
    window.ShowMessage("鍵１が必要だ。", Seconds(1));
    EXPECT_EQ(ShownLines(), std::vector<std::string>{"You need key 1."});
    // No entry: the Japanese text, cut by its CP932 width as ever.
    std::string japanese;
    for (int i = 0; i < 25; ++i) {
        japanese += "あ";
    }
    window.ShowMessage(japanese, Seconds(1));
    EXPECT_EQ(ShownLines(),
              (std::vector<std::string>{japanese.substr(0, 60), japanese.substr(60)}));
    d.Game().SetLanguage(Language::Japanese);
    window.ShowMessage("扉が開いた。", Seconds(1));
    EXPECT_EQ(ShownLines(), std::vector<std::string>{"扉が開いた。"});
}

// The platform draws each language with its faces: it hears of every switch, the title's too.
TEST_F(EnglishFixture, ThePlatformIsToldTheLanguageOfTheTexts) {
    EXPECT_EQ(d.Platform().video.textLanguage, Language::English);
    d.Game().ChooseLanguage(Language::SimplifiedChinese);
    EXPECT_EQ(d.Platform().video.textLanguage, Language::SimplifiedChinese);
    d.Game().SetLanguage(Language::Japanese);
    EXPECT_EQ(d.Platform().video.textLanguage, Language::Japanese);
}

// The longest memo: at spaces, never wider than the window, its pages ending between sentences
// and holding every word.
TEST_F(EnglishFixture, AMemoBreaksAtSpacesWithinTheWindowsWidth) {
    const std::string memo = d.Game().Translate(d.Game().memoTexts[4]);
    const auto pages = MessageWindow::Paginate(d.Game(), memo);
    ASSERT_FALSE(pages.empty());
    std::string joined;
    for (const std::vector<std::string> &lines : pages) {
        ASSERT_LE(lines.size(), 3u);
        for (const std::string &line : lines) {
            EXPECT_LE(d.Platform().TextWidth(line, d.Game().FontOf("text")),
                      MessageWindow::kLineWidth)
                << line;
            EXPECT_FALSE(line.starts_with(' ') || line.ends_with(' ')) << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_TRUE(lines.back().ends_with('.') || lines.back().ends_with('?')) << lines.back();
    }
    EXPECT_EQ(joined, memo);
    EXPECT_TRUE(joined.starts_with("Memo 5: "));
    window.ShowMessage(d.Game().memoTexts[4], Seconds(3));
    EXPECT_EQ(ShownLines(), pages.front()) << "the window shows the first page first";
}

TEST_F(EnglishFixture, DrawnTextsAndFormatsAreTranslated) {
    GAME &game = d.Game();
    d.Platform().video.draws.clear();
    game.DrawCountedStringWithFont(10, 410, "white", "text", 3, "残り%.0f秒", "残り%.0f秒", 3.0);
    game.DrawStringWithFont(10, 370, "フロア１へ", "white", "text", "black",
                            TextDirection::Horizontal);
    game.DrawShownText(10, 380, "残り%.0f秒", "white", "text", "black");
    game.DrawCountedStringWithFont(10, 410, "white", "text", 1, "残り%.0f秒", "残り%.0f秒", 1.0);
    const std::vector<TextDraw> texts = d.Platform().video.FindPending<TextDraw>();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "3 seconds left");
    EXPECT_EQ(texts[1].text, "To floor 1");
    EXPECT_EQ(texts[2].text, "残り%.0f秒") << "drawn as given";
    EXPECT_EQ(texts[3].text, "1 second left");
    // In Japanese the count changes nothing.
    game.SetLanguage(Language::Japanese);
    d.Platform().video.draws.clear();
    game.DrawCountedStringWithFont(10, 410, "white", "text", 1, "残り%.0f秒", "残り%.0f秒", 1.0);
    game.DrawCountedStringWithFont(10, 410, "white", "text", 4, "残り%.0f秒", "残り%.0f秒", 4.0);
    const std::vector<TextDraw> japanese = d.Platform().video.FindPending<TextDraw>();
    ASSERT_EQ(japanese.size(), 2u);
    EXPECT_EQ(japanese[0].text, "残り1秒");
    EXPECT_EQ(japanese[1].text, "残り4秒");
}

TEST(TextWrap, BreaksAtSpacesByWidth) {
    // One pixel per byte, lines of ten.
    const auto width = [](const std::string &text) { return static_cast<int>(text.size()); };
    struct Case {
        const char *text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"short", {"short"}},
        {"exactly 10", {"exactly 10"}},
        {"one two three four", {"one two", "three four"}},
        {"  spaced   out  ", {"spaced out"}},
        {"a verylongwordindeed b", {"a", "verylongwo", "rdindeed b"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WrapAtSpaces(c.text, 10, width), c.lines) << c.text;
    }
}

} // namespace
} // namespace mirelock
