// The Windows converter keeps the Linux converter's promise on the game's texts: what can be
// shown is shown, a byte that starts no character and half a character at the end are dropped.

#include "platform/windows/WindowsTextConverter.h"

#include <gtest/gtest.h>

#include <string>

// Expected texts are spelled as UTF-8 bytes: the sources' literals may be compiled to CP932.

namespace mirelock {
namespace {

struct Case {
    const char *name;
    std::string cp932;
    std::string utf8;
};

TEST(WindowsTextConverterTest, ConvertsWhatCanBeShown) {
    const Case cases[] = {
        {"ascii", "MIRELOCK 1.0", "MIRELOCK 1.0"},
        {"kana and kanji", "\x83\x5E\x83\x43\x83\x4B\x81\x5B\x8C\xA4\x8B\x86\x8F\x8A",
         "\xE3\x82\xBF\xE3\x82\xA4\xE3\x82\xAC\xE3\x83\xBC\xE7\xA0\x94\xE7\xA9\xB6\xE6\x89\x80"},
        {"half-width katakana", "\xB1\xB2", "\xEF\xBD\xB1\xEF\xBD\xB2"},
        {"stops at a zero byte", std::string("\x82\xA0\0\x82\xA2", 5), "\xE3\x81\x82"},
        {"half a character at the end", "\x82\xA0\x82", "\xE3\x81\x82"},
        {"a lead byte with no trail byte", "\x82 x", " x"},
        {"empty", "", ""},
    };
    WindowsTextConverter converter;
    for (const Case &each : cases) {
        EXPECT_EQ(converter.ToUtf8(each.cp932), each.utf8) << each.name;
    }
}

} // namespace
} // namespace mirelock
