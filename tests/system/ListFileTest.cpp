// The list format both resource lists share: CP932 text handed over as UTF-8, only CR LF ends a
// line, tabs separate fields.

#include "system/ListFile.h"
#include "platform/fake/FakePlatform.h"
#include "support/OddFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace mirelock {
namespace {

using test::TempDir;

// Each call writes the bytes to its own temporary directory, reads them through the fake platform,
// and expects a return of 1 for a list that opened.
std::vector<ListRow> Read(const std::string &bytes) {
    TempDir dir;
    dir.Write("list.txt", bytes);
    FakePlatform platform(dir.Path());
    std::vector<ListRow> rows;
    EXPECT_EQ(ReadListFile(platform, "list.txt", rows), 1);
    return rows;
}

TEST(ListFile, ReadsRowsOfTabSeparatedFields) {
    struct Case {
        const char *name;
        std::string bytes;
        std::vector<ListRow> rows;
    };
    const Case cases[] = {
        {"plain rows", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"double tabs count as one", "a\t\tb\r\n", {{"a", "b"}}},
        {"leading and trailing tabs add nothing", "\ta\tb\t\r\n", {{"a", "b"}}},
        {"empty lines are skipped", "\r\n\r\na\tb\r\n\r\n", {{"a", "b"}}},
        {"last line without CR LF", "a\tb\r\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"LF-only ends run into one line", "a\tb\nc\td\n", {{"a", "b\nc", "d\n"}}},
        {"a lone CR is data", "a\tb\rc\r\n", {{"a", "b\rc"}}},
        {"fields past the second are kept", "a\tb\tc\r\n", {{"a", "b", "c"}}},
        {"only empty lines", "\r\n\r\n", {}},
        {"a stray lead byte before CR LF leaves the line end whole",
         "a\tb\x83\r\nc\td\r\n",
         {{"a", "b\uFFFD"}, {"c", "d"}}},
        {"a lead byte before a tab is a byte of its own", "a\x83\tb\r\n", {{"a\uFFFD", "b"}}},
        {"double-byte characters beside a tab stay whole",
         "\x83\x41\t\x81\x40\r\n",
         {{"ア", "\u3000"}}},
        {"half-width katakana and bytes CP932 leaves unused",
         "\xB1\x80\xA0\xFD\r\n",
         {{"ｱ\uFFFD\uFFFD\uFFFD"}}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Read(c.bytes), c.rows) << c.name;
    }
}

TEST(ListFile, CutsLinesLongerThan65535BytesAndReadsTheRestAsTheNextLine) {
    std::string longField(70000, 'x');
    // The first line is cut at 65535 bytes. The other 70000 - 65535 = 4465 x's, the tab and "path"
    // become the second row, and "next" is the third.
    std::vector<ListRow> rows = Read(longField + "\tpath\r\nnext\tfile\r\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].size(), 65535u);
    EXPECT_EQ(rows[1], (ListRow{std::string(70000 - 65535, 'x'), "path"}));
    EXPECT_EQ(rows[2], (ListRow{"next", "file"}));
}

TEST(ListFile, NeverCutsADoubleByteCharacterInHalf) {
    // 65534 single bytes then a double-byte character: the cut falls before it.
    std::string line(65534, 'x');
    line += "\x83\x41"; // one CP932 character
    // The two-byte character would take the line to 65536 bytes, so the cut falls at 65534 and the
    // character opens the second row.
    std::vector<ListRow> rows = Read(line + "\r\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].size(), 65534u);
    EXPECT_EQ(rows[1][0], "ア");
}

TEST(ListFile, WhatIsNoSensibleListFileIsNotOpenedAndNeverWaitedOn) {
    TempDir dir;
    dir.Write("folder/inside.txt", "x");
    const test::OddFiles odd(dir);
    {
        // Over the size any list could have, though it takes no disk: a sparse file.
        std::ofstream big(dir.File("big.txt"), std::ios::binary);
        big << "a\tb\r\n";
        // Seeking to kMaxListBytes and writing one byte makes the file one byte over the limit,
        // without filling the disk.
        big.seekp(FileLayer::kMaxListBytes);
        big << '\n';
    }
    FakePlatform platform(dir.Path());
    std::vector<std::string> paths{"missing.txt", "folder", "big.txt"};
    paths.insert(paths.end(), odd.Paths().begin(), odd.Paths().end());
    for (const std::string &path : paths) {
        SCOPED_TRACE(path);
        // The row is filled first, to show a failed read empties the output and does not leave old
        // rows.
        std::vector<ListRow> rows{{"left over"}};
        EXPECT_EQ(ReadListFile(platform, path, rows), 0);
        EXPECT_TRUE(rows.empty());
    }
}

TEST(ListFile, SplitFieldsDropsEmptyPieces) {
    // Empty pieces are dropped, so an empty string or one made only of separators gives no fields.
    // "a,,b," gives just "a" and "b".
    EXPECT_EQ(SplitFields("", '\t'), ListRow{});
    EXPECT_EQ(SplitFields("\t\t", '\t'), ListRow{});
    EXPECT_EQ(SplitFields("one", '\t'), ListRow{"one"});
    EXPECT_EQ(SplitFields("a,,b,", ','), (ListRow{"a", "b"}));
}

TEST(ListFile, TrailingSlashIsAddedOnceAndNotToAnEmptyDirectory) {
    EXPECT_EQ(WithTrailingSlash("resource/config"), "resource/config/");
    EXPECT_EQ(WithTrailingSlash("resource/config/"), "resource/config/");
    // An empty directory gets no slash, so a list name joined to it stays relative to the root.
    EXPECT_EQ(WithTrailingSlash(""), "");
}

} // namespace
} // namespace mirelock
