// Writing a whole file: the sound load report must never be seen half-written, and one that
// cannot be written must not leave the previous run's report looking current.

#include "platform/FileLayer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace mirelock {
namespace {

using test::TempDir;

// Counts the entries in a folder, used to show that no temporary file was left beside a written
// one.
long FilesIn(const std::string &folder) {
    return std::distance(std::filesystem::directory_iterator(folder),
                         std::filesystem::directory_iterator());
}

TEST(FileLayer, WriteFileReplacesTheFileWholeAndLeavesNothingBeside) {
    TempDir dir;
    // The old text is longer than the new one, so any bytes left over from it would show in the
    // read.
    dir.Write("config/report.txt", "an old report that is longer than the new one");
    FileLayer files(dir.Path());
    EXPECT_TRUE(files.WriteFile("config/report.txt", "new"));
    EXPECT_EQ(dir.Read("config/report.txt"), "new");
    EXPECT_EQ(FilesIn(dir.Path() + "/config"), 1);
}

TEST(FileLayer, AFileThatCannotBeReplacedIsSaidOnStderrAndNotLeftLookingCurrent) {
    TempDir dir;
    FileLayer files(dir.Path());
    // A folder that does not exist: nothing to replace, only the line.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(files.WriteFile("nowhere/report.txt", "new"));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("nowhere/report.txt"), std::string::npos) << said;
    // A missing folder gives exactly one line on stderr, which names the path.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // A path the new file cannot be renamed onto (a folder) in a folder that can be written:
    // the rename fails, and nothing is left beside it.
    dir.Write("config/report.txt/inside", "x");
    testing::internal::CaptureStderr();
    // The rename onto a folder fails, and the count of 1 in config shows that the new file made
    // for it was removed.
    EXPECT_FALSE(files.WriteFile("config/report.txt", "new"));
    said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("config/report.txt"), std::string::npos) << said;
    EXPECT_EQ(FilesIn(dir.Path() + "/config"), 1);
}

TEST(FileLayer, ANumberedFileNeverReplacesOneAndTakesTheNextFreeNumber) {
    TempDir dir;
    dir.Write("shots/SS_1.png", "the first");
    dir.Write("shots/SS_1-3.png", "the player's own");
    dir.Write("shots.d/notes", "kept");
    struct Case {
        const char *asked;
        const char *made;
    };
    // A name that is taken gets "-N" before its extension, with N counting up from 2 past every
    // taken number. The first SS_1.png finds SS_1-2 free. The second skips SS_1-2 and SS_1-3 and
    // gets SS_1-4. "notes" has no extension, so the number goes at the end, and the dot in
    // "shots.d" is not taken for one.
    for (const Case &c :
         {Case{"shots/SS_1.png", "shots/SS_1-2.png"}, Case{"shots/SS_1.png", "shots/SS_1-4.png"},
          Case{"shots/SS_2.png", "shots/SS_2.png"}, Case{"shots.d/notes", "shots.d/notes-2"}}) {
        std::string written;
        EXPECT_EQ(
            FileLayer::CreateNumbered(dir.File(c.asked), c.made, Durability::Durable, written), 0);
        EXPECT_EQ(written, dir.File(c.made));
        // Each file's bytes are its own expected name, so this shows which call made it.
        EXPECT_EQ(dir.Read(c.made), c.made);
    }
    EXPECT_EQ(dir.Read("shots/SS_1.png"), "the first");
    EXPECT_EQ(dir.Read("shots/SS_1-3.png"), "the player's own");
    // SS_1, SS_1-2, SS_1-3, SS_1-4 and SS_2 make five.
    EXPECT_EQ(FilesIn(dir.Path() + "/shots"), 5); // nothing beside them

    std::string written;
    EXPECT_NE(
        FileLayer::CreateNumbered(dir.Path() + "/nowhere/SS.png", "x", Durability::Quick, written),
        0);
}

TEST(FileLayer, WritersRacingForOneNameEachGetTheirOwn) {
    TempDir dir;
    // Makes the folder, so that each writer races only for the name.
    dir.Write("shots/.keep", "");
    constexpr int kWriters = 8;
    constexpr int kEach = 10;
    std::vector<std::thread> writers;
    // Each thread adds only to its own slot, so the counts need no lock.
    std::vector<int> failures(kWriters, 0);
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            for (int i = 0; i < kEach; ++i) {
                std::string written;
                const std::string bytes = std::to_string(w) + "/" + std::to_string(i);
                failures[w] += FileLayer::CreateNumbered(dir.File("shots/SS.png"), bytes,
                                                         Durability::Quick, written) != 0;
            }
        });
    }
    for (std::thread &writer : writers) {
        writer.join();
    }
    EXPECT_EQ(failures, std::vector<int>(kWriters, 0));
    std::set<std::string> contents;
    for (const auto &entry : std::filesystem::directory_iterator(dir.Path() + "/shots")) {
        contents.insert(dir.Read("shots/" + entry.path().filename().string()));
    }
    // The bytes "w/i" are unique to each call, so 80 distinct contents plus .keep prove that no
    // writer replaced another's file.
    EXPECT_EQ(contents.size(), static_cast<std::size_t>(kWriters * kEach + 1)); // and .keep
}

} // namespace
} // namespace mirelock
