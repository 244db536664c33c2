// Writing a whole file: the sound load report must never be seen half-written, and one that
// cannot be written must not leave the previous run's report looking current.

#include "platform/FileLayer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace mirelock {
namespace {

using test::TempDir;

long FilesIn(const std::string &folder) {
    return std::distance(std::filesystem::directory_iterator(folder),
                         std::filesystem::directory_iterator());
}

TEST(FileLayer, WriteFileReplacesTheFileWholeAndLeavesNothingBeside) {
    TempDir dir;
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
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    // A path the new file cannot be renamed onto (a folder) in a folder that can be written:
    // the rename fails, and nothing is left beside it.
    dir.Write("config/report.txt/inside", "x");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(files.WriteFile("config/report.txt", "new"));
    said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("config/report.txt"), std::string::npos) << said;
    EXPECT_EQ(FilesIn(dir.Path() + "/config"), 1);
}

} // namespace
} // namespace mirelock
