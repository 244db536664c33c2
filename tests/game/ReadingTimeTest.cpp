// How long a text needs to be read, and where a Japanese line may be cut.

#include "game/ReadingTime.h"
#include "game/TextWrap.h"
#include "support/GameDriver.h"
#include "system/Cp932Width.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

TEST(ReadingTime, CountsCharactersAtEachScriptsRateAfterHalfASecond) {
    constexpr Language ja = Language::Japanese, en = Language::English,
                       zh = Language::SimplifiedChinese, es = Language::Spanish;
    struct Case {
        Language language;
        const char *text;
        int characters;
        int frames;
    };
    const Case cases[] = {
        {ja, "", 0, 0},
        {en, " ", 1, 0},                   // the blank that clears a room's window: nothing to read
        {en, "A lamp.", 7, 30 + 28},       // 15 a second: 4 frames each
        {es, "Una lampara.", 12, 30 + 48}, // Latin letters at the same rate
        {ja, "GAMEOVER", 8, 30 + 32},      // plain ASCII in a Japanese game: Latin letters
        {zh, "F3", 2, 30 + 8},             // and in a Chinese one
        {ja, "鍵を手に入れた。", 8, 30 + 60}, // 8 a second: 7.5 frames each
        {ja, "鍵１が必要だ。", 7, 30 + 53},   // rounded up, never down
        {ja, "ガラスが厚くて外に出られない。怪力で叩けば壊せるかもしれない。", 31, 30 + 233},
        {zh, "鍵を手に入れた。", 8, 30 + 80}, // 6 a second: 10 frames each
        {zh, "鍵１", 2, 30 + 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << LanguageCode(c.language) << " " << c.text);
        EXPECT_EQ(CharacterCount(c.text), c.characters);
        EXPECT_EQ(ReadingFrames(c.text, c.language), c.frames);
    }
}

// Japanese is cut every 40 CP932 bytes (20 full-width characters) unless that would begin a line
// with closing punctuation or a small kana, or end one with an opening bracket: then the cut moves
// back a character. Where a long text's pages may turn.
TEST(Sentences, EndAtTheirClosingMarks) {
    struct Case {
        std::string text;
        std::vector<std::string> sentences;
    };
    const Case cases[] = {
        {"扉が開いた。鍵は金だ！", {"扉が開いた。", "鍵は金だ！"}},
        {"紙だ。「鍵は金。」それだけ", {"紙だ。", "「鍵は金。」", "それだけ"}},
        {"It opened. Dr.X said no!  Then", {"It opened.", "Dr.X said no!", "Then"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SplitSentences(c.text), c.sentences) << c.text;
    }
}

TEST(JapaneseLines, NoLineBeginsWithClosingMarksOrEndsWithAnOpeningBracket) {
    const std::string twenty = "あいうえおかきくけこさしすせそたちつてと"; // 40 CP932 bytes
    const auto first = [&](std::size_t characters) { return twenty.substr(0, 3 * characters); };
    const std::string nineteen = first(19);
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {twenty, {twenty}},
        {twenty + "な", {twenty, "な"}},
        {twenty + "。", {nineteen, "と。"}},
        {twenty + "ょう", {nineteen, "とょう"}},
        {nineteen + "。」", {first(18), twenty.substr(3 * 18, 3) + "。」"}},
        {nineteen + "「あ", {nineteen, "「あ"}},
        {nineteen + "３３４体", {nineteen, "３３４体"}}, // the number the quiz asks for
        {first(17) + "1234567", {first(17), "1234567"}},
        // Half-width katakana take one byte of the measure, as in CP932.
        {twenty.substr(3) + "ｱｲ", {twenty.substr(3) + "ｱｲ"}},
        {twenty.substr(3) + "ｱｲｳ", {twenty.substr(3) + "ｱｲ", "ｳ"}},
        // Characters CP932 lacks take two, as any full-width one.
        {first(19) + "这们", {first(19) + "这", "们"}},
        {twenty + twenty + "、", {twenty, nineteen, "と、"}},
        // Marks that fill more than a line cannot all move: the line is cut where it is full.
        {"。。。。。。。。。。。。。。。。。。。。。",
         {"。。。。。。。。。。。。。。。。。。。。", "。"}},
        // A cut never falls inside a character, nor does a broken one end the walk early.
        {"a" + twenty, {"a" + nineteen, "と"}},
        {nineteen + "\xE3\x81" + "a", {nineteen + "\xE3\x81", "a"}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CutJapaneseLines(c.text, 40), c.lines) << c.text;
    }
}

// Every Japanese text of the game: the English catalogue's keys are all of them.
TEST(JapaneseLines, NoTextOfTheGameStartsALineWithAMarkOrLosesACharacter) {
    test::GameDriver d;
    d.Game().SetLanguage(Language::English);
    int texts = 0;
    d.Game().catalogue.ForEach([&texts](const std::string &japanese, const std::string &) {
        ++texts;
        std::string joined;
        for (const std::string &line : CutJapaneseLines(japanese, 40)) {
            EXPECT_LE(Cp932Width(line), 40u);
            for (const char *mark : {"。", "、", "」", "ょ", "っ", "ー", "・"}) {
                EXPECT_NE(line.rfind(mark, 0), 0u) << japanese;
            }
            joined += line;
        }
        EXPECT_EQ(joined, japanese);
    });
    EXPECT_GT(texts, 100);
}

} // namespace
} // namespace mirelock
