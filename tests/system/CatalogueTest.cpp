// The compiled catalogues: the .mo reader on files of either byte order and on damaged ones, the
// catalogues the build carries, and how the player's language is chosen.

#include "system/Catalogue.h"
#include "system/Language.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace mirelock {
namespace {

// A .mo file of the given entries (header first, as msgfmt sorts the empty key first).
std::string MoFile(const std::vector<std::pair<std::string, std::string>> &entries,
                   bool bigEndian) {
    std::string out;
    // Puts one 32-bit word on out. Little-endian sends the low byte first (shift 0, 8, 16, 24);
    // big-endian sends the high byte first (24, 16, 8, 0).
    const auto word = [&](std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 8 * (3 - i) : 8 * i;
            out += static_cast<char>((value >> shift) & 0xFF);
        }
    };
    const auto count = static_cast<std::uint32_t>(entries.size());
    // The header is seven words (28 bytes). Both tables hold one (length, offset) pair of 8 bytes
    // per entry, and the strings follow them. With the three kEntries this gives originals at 28,
    // translations at 52 and strings at 76.
    const std::uint32_t originals = 28;
    const std::uint32_t translations = originals + 8 * count;
    std::uint32_t data = translations + 8 * count;
    word(0x950412de);
    word(0);
    word(count);
    word(originals);
    word(translations);
    // A hash table of size 0, its offset set to where the strings start.
    word(0);
    word(data);
    std::string strings;
    std::vector<std::uint32_t> table;
    // All keys go first (side 0), then all texts, which matches the two tables' order. Each length
    // leaves out the NUL that ends the string, and each offset counts from the file's start.
    for (int side = 0; side < 2; ++side) {
        for (const auto &entry : entries) {
            const std::string &s = side == 0 ? entry.first : entry.second;
            table.push_back(static_cast<std::uint32_t>(s.size()));
            table.push_back(data + static_cast<std::uint32_t>(strings.size()));
            strings += s + '\0';
        }
    }
    for (std::uint32_t value : table) {
        word(value);
    }
    // The tables were written by word, so the strings begin exactly at data.
    return out + strings;
}

// The header entry comes first, with the empty key, and is followed by two texts.
const std::vector<std::pair<std::string, std::string>> kEntries = {
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"鍵がかかっている。", "It's locked."},
    {"扉が開いた。", "The door opened."},
};

TEST(Catalogue, ReadsFilesOfEitherByteOrder) {
    for (bool bigEndian : {false, true}) {
        Catalogue catalogue;
        ASSERT_TRUE(catalogue.Load(MoFile(kEntries, bigEndian))) << bigEndian;
        // Three entries are written, but only the two texts are counted.
        EXPECT_EQ(catalogue.Size(), 2u) << "the header is no text";
        EXPECT_EQ(catalogue.Translate("扉が開いた。"), "The door opened.");
        EXPECT_EQ(catalogue.Translate("机だ。"), "机だ。") << "no entry: the text stays";
        EXPECT_EQ(catalogue.Find(""), nullptr);
    }
}

TEST(Catalogue, DamagedFilesAreRefusedWithoutReadingOutsideThem) {
    const std::string whole = MoFile(kEntries, false);
    std::string badOffset = whole;
    // The originals table starts at 28, so the second key's pair is at 36 and its offset word at
    // 40. Byte 3 of that word is its highest in little-endian, so 0x7f makes the offset about 2
    // GB.
    badOffset[28 + 8 + 4 + 3] = '\x7f'; // the second key's offset: far past the end
    std::string badMagic = whole;
    badMagic[0] = 'X';
    // The header ends at 28 and the tables end at 76. A cut at 20 stops inside the header, a cut
    // at 40 inside the tables, and dropping the last 5 bytes leaves the last text short.
    const std::pair<const char *, std::string> cases[] = {
        {"empty", ""},
        {"header cut", whole.substr(0, 20)},
        {"tables cut", whole.substr(0, 40)},
        {"strings cut", whole.substr(0, whole.size() - 5)},
        {"offset outside", badOffset},
        {"not a catalogue", badMagic},
    };
    for (const auto &[name, bytes] : cases) {
        Catalogue catalogue;
        EXPECT_FALSE(catalogue.Load(bytes)) << name;
        // A refused load leaves a catalogue that gives each text back unchanged.
        EXPECT_EQ(catalogue.Translate("机だ。"), "机だ。") << name;
    }
}

TEST(Catalogue, CountedTextsTakeTheFormTheHeadersRuleChooses) {
    using namespace std::string_literals;
    // A counted key is stored as the singular and the plural joined by a NUL, as .mo files store a
    // msgid_plural pair; its forms are joined the same way.
    const std::string key = "残り%d秒\0残り%d秒"s;
    // Each call builds its own catalogue, whose header carries the given Plural-Forms line.
    const auto withRule = [&](const std::string &rule, const std::string &forms) {
        Catalogue catalogue;
        EXPECT_TRUE(catalogue.Load(MoFile({{"", "Content-Type: text/plain; charset=UTF-8\n" + rule},
                                           {key, forms},
                                           {"扉が開いた。", "The door opened."}},
                                          false)));
        return catalogue;
    };
    const Catalogue english = withRule("Plural-Forms: nplurals=2; plural=(n != 1);\n",
                                       "%d second left\0%d seconds left"s);
    EXPECT_EQ(english.TranslatePlural("残り%d秒", "残り%d秒", 1), "%d second left");
    EXPECT_EQ(english.TranslatePlural("残り%d秒", "残り%d秒", 0), "%d seconds left");
    EXPECT_EQ(english.TranslatePlural("残り%d秒", "残り%d秒", 5), "%d seconds left");
    EXPECT_EQ(english.Translate("扉が開いた。"), "The door opened.");
    // Asking for the singular alone does not match the stored pair.
    EXPECT_EQ(english.Translate("残り%d秒"), "残り%d秒")
        << "a counted text is asked for by its pair";

    const Catalogue chinese = withRule("Plural-Forms: nplurals=1; plural=0;\n", "还剩%d秒"s);
    EXPECT_EQ(chinese.TranslatePlural("残り%d秒", "残り%d秒", 1), "还剩%d秒");
    EXPECT_EQ(chinese.TranslatePlural("残り%d秒", "残り%d秒", 7), "还剩%d秒");

    // A broken header: the Germanic rule. A form left empty, or missing: the Japanese.
    const Catalogue broken = withRule("Plural-Forms: nplurals=2; plural=(n !=;\n", "one\0many"s);
    // With the fallback rule n != 1, a count of 1 picks form 0 and 2 picks form 1.
    EXPECT_EQ(broken.TranslatePlural("残り%d秒", "残り%d秒", 1), "one");
    EXPECT_EQ(broken.TranslatePlural("残り%d秒", "残り%d秒", 2), "many");
    const Catalogue threeForms =
        withRule("Plural-Forms: nplurals=3; plural=n==1 ? 0 : n==2 ? 1 : 2;\n", "one\0\0"s);
    // The rule picks form 1 for a count of 2 and form 2 for a count of 3. Neither gives a usable
    // form, so the text given comes back.
    EXPECT_EQ(threeForms.TranslatePlural("残り%d秒", "残り%d秒", 2), "残り%d秒");
    EXPECT_EQ(threeForms.TranslatePlural("残り%d秒", "残り%d秒", 3), "残り%d秒");

    // No catalogue (Japanese): singular for 1, plural otherwise, as ngettext.
    const Catalogue none;
    EXPECT_EQ(none.TranslatePlural("一つ", "多数", 1), "一つ");
    EXPECT_EQ(none.TranslatePlural("一つ", "多数", 3), "多数");
}

TEST(Catalogue, TheBuildCarriesEnglishAndNoJapaneseCatalogue) {
    // EmbeddedCatalogue gives the bytes built into the game for a code. Those for "en" load as a
    // real catalogue, and more than 100 entries shows it is not a test stub.
    Catalogue english;
    ASSERT_TRUE(english.Load(EmbeddedCatalogue("en")));
    EXPECT_GT(english.Size(), 100u);
    EXPECT_EQ(english.Translate("鍵がかかっている。"), "It's locked.");
    EXPECT_EQ(english.TranslatePlural("残り%.0f秒", "残り%.0f秒", 1), "%.0f second left");
    EXPECT_EQ(english.TranslatePlural("残り%.0f秒", "残り%.0f秒", 4), "%.0f seconds left");
    // Japanese has no catalogue, so an empty result leaves its texts as written; an unknown code
    // gets the same.
    EXPECT_TRUE(EmbeddedCatalogue("ja").empty());
    EXPECT_TRUE(EmbeddedCatalogue("xx").empty());
}

TEST(Language, CodesAsPlayersAndSystemsWriteThem) {
    struct Case {
        const char *code;
        std::optional<Language> language;
    };
    constexpr auto ja = Language::Japanese, en = Language::English,
                   zh = Language::SimplifiedChinese, es = Language::Spanish;
    // Accepted codes: any letter case, '_' or '-' before a region or script, an encoding after
    // '.', a modifier after '@'. Every Chinese region and script maps to SimplifiedChinese. A
    // trailing space, a longer name, an empty part, a doubled separator and the C and POSIX
    // locales all give nullopt.
    const Case cases[] = {
        {"ja", ja},
        {"en", en},
        {"zh_CN", zh},
        {"es", es},
        {"EN", en},
        {"Ja_jp", ja},
        {"zh-CN", zh},
        {"zh", zh},
        {"zh_TW", zh},
        {"zh-HK", zh},
        {"zh-Hant-TW", zh},
        {"zh_SG.GB18030", zh},
        {"es_ES.UTF-8", es},
        {"es-419", es},
        {"es_ES@euro", es},
        {"ja_JP.eucJP", ja},
        {"", std::nullopt},
        {"e", std::nullopt},
        {"fr", std::nullopt},
        {"english", std::nullopt},
        {"ja ", std::nullopt},
        {"jap", std::nullopt},
        {"zh_", std::nullopt},
        {"es--ES", std::nullopt},
        {"en.", std::nullopt},
        {"es_ES.UTF 8", std::nullopt},
        {"C", std::nullopt},
        {"POSIX", std::nullopt},
        {"C.UTF-8", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ParseLanguage(c.code), c.language) << "'" << c.code << "'";
    }
    // Each code the game writes is read back as its language.
    for (const Language language : kLanguages) {
        // Checks the round trip, so a code that LanguageCode writes is never one that
        // ParseLanguage rejects.
        EXPECT_EQ(ParseLanguage(LanguageCode(language)), language) << LanguageCode(language);
    }
}

TEST(Language, TheLocaleDecidesAndAnythingUnknownIsEnglish) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        Language expected;
    };
    // Arguments are LC_ALL, LC_MESSAGES and LANG, in that order of precedence. For nullptr,
    // "ja_JP.eucJP", "en_US.UTF-8", LC_MESSAGES comes before LANG and Japanese wins. A locale that
    // decides but names no known language (de_DE, C, POSIX) gives English.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, nullptr, "zh_CN.UTF-8", Language::SimplifiedChinese},
        {nullptr, nullptr, "zh_TW.UTF-8", Language::SimplifiedChinese},
        {nullptr, nullptr, "es_AR.UTF-8", Language::Spanish},
        {nullptr, nullptr, "de_DE.UTF-8", Language::English},
        {nullptr, nullptr, "C", Language::English},
        {nullptr, nullptr, "C.UTF-8", Language::English},
        {nullptr, "ja_JP.eucJP", "en_US.UTF-8", Language::Japanese},
        {"en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", Language::English},
        {"POSIX", "es_ES.UTF-8", nullptr, Language::English}, // the first that is set decides
        {"", "", "ja", Language::Japanese},                   // set but empty counts as unset
    };
    for (const Case &c : cases) {
        EXPECT_EQ(LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

} // namespace
} // namespace mirelock
