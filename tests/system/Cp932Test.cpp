// The game's two uses of code page 932 with its texts in UTF-8: the message window's measure
// (a character's CP932 width) and the files stored in CP932 (the codec).

#include "system/Cp932Codec.h"
#include "system/Cp932Width.h"

#include <gtest/gtest.h>

#include <string>

namespace mirelock {
namespace {

TEST(Cp932Width, EachCharacterTakesItsCp932Bytes) {
    struct Case {
        const char *name;
        std::string text;
        std::size_t bytes; // of the first character
        std::size_t width;
        char32_t code;
    };
    const Case cases[] = {
        {"ASCII", "A", 1, 1, U'A'},
        {"hiragana", "あ", 3, 2, U'あ'},
        {"kanji", "燭", 3, 2, U'燭'},
        {"full-width digit", "５", 3, 2, U'５'},
        {"half-width katakana, first", "｡", 3, 1, U'｡'},
        {"half-width katakana, last", "ﾟ", 3, 1, U'ﾟ'},
        {"full-width just before the half-width block", "｠", 3, 2, U'｠'},
        {"accented Latin", "é", 2, 2, U'é'},
        {"Chinese CP932 lacks", "这", 3, 2, U'这'},
        {"Chinese", "们", 3, 2, U'们'},
        {"Hangul", "한", 3, 2, U'한'},
        {"4-byte emoji", "\U0001F600", 4, 2, U'\U0001F600'},
        {"stray continuation byte", "\x80", 1, 1, 0xFFFD},
        {"lead byte cut off by the end", "\xE3\x81", 1, 1, 0xFFFD},
        {"lead byte cut off by ASCII",
         "\xE3"
         "A",
         1, 1, 0xFFFD},
        {"overlong slash", "\xC0\xAF", 1, 1, 0xFFFD},
        {"overlong three bytes", "\xE0\x80\xAF", 1, 1, 0xFFFD},
        {"surrogate", "\xED\xA0\x80", 1, 1, 0xFFFD},
        {"past U+10FFFF", "\xF4\x90\x80\x80", 1, 1, 0xFFFD},
        {"a byte UTF-8 never uses", "\xFF", 1, 1, 0xFFFD},
    };
    for (const Case &c : cases) {
        const Utf8Character character = CharacterAt(c.text, 0);
        EXPECT_EQ(character.bytes, c.bytes) << c.name;
        EXPECT_EQ(character.width, c.width) << c.name;
        EXPECT_EQ(character.code, c.code) << c.name;
    }
}

TEST(Cp932Width, PrefixesEndBetweenCharactersAndNeverReadPastTheEnd) {
    // "Aあｱé这" is 1 + 2 + 1 + 2 + 2 = 8 CP932 bytes.
    const std::string text = "Aあｱé这";
    EXPECT_EQ(Cp932Width(text), 8u);
    const std::size_t prefixes[] = {0, 1, 1, 4, 7, 7, 9, 9, 12, 12};
    for (std::size_t width = 0; width < std::size(prefixes); ++width) {
        EXPECT_EQ(Cp932Prefix(text, width), prefixes[width]) << width;
    }
    // A text cut inside a character: the cut-off bytes count one each and are never joined
    // with what lies past the end of the view.
    const std::string whole = "あい";
    const std::string_view cut(whole.data(), 4);
    EXPECT_EQ(Cp932Width(cut), 3u);
    EXPECT_EQ(Cp932Prefix(cut, 2), 3u);
    EXPECT_EQ(Cp932Prefix(cut, 40), 4u);
}

TEST(Cp932Codec, ConvertsStoredTextBothWays) {
    struct Case {
        const char *name;
        std::string cp932;
        std::string utf8;
    };
    const Case cases[] = {
        {"ASCII", "sound.txt\r\n", "sound.txt\r\n"},
        {"kana and kanji", "\x89\xb9\x90\xba\x82\xcc", "音声の"},
        {"half-width katakana", "\xb1\xdf", "ｱﾟ"},
        {"Windows' additions", "\x87\x40\xed\x40", "①纊"},
        {"the ideographic space", "\x81\x40", "\u3000"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Cp932ToUtf8(c.cp932), c.utf8) << c.name;
        EXPECT_EQ(Utf8ToCp932(c.utf8), c.cp932) << c.name;
    }
}

TEST(Cp932Codec, WhatOneSideCannotSpellIsMarked) {
    // A lead byte at the end, before a byte it cannot take, and bytes CP932 leaves unused.
    EXPECT_EQ(Cp932ToUtf8("a\x82"), "a\uFFFD");
    EXPECT_EQ(Cp932ToUtf8("\x82 ok"), "\uFFFD ok");
    EXPECT_EQ(Cp932ToUtf8("\x80\xa0\xfd"), "\uFFFD\uFFFD\uFFFD");
    // Characters CP932 lacks and broken UTF-8: one '?' each.
    EXPECT_EQ(Utf8ToCp932("这é\U0001F600!"), "???"
                                             "!"); // no trigraph
    EXPECT_EQ(Utf8ToCp932("\xE3\x81"), "??");
}

} // namespace
} // namespace mirelock
