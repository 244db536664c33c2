// Writing a whole file where POSIX systems differ: no descriptor left, symbolic links, and the
// lock that marks a temporary file still being written.

#include "platform/FileLayer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

namespace mirelock {
namespace {

using test::TempDir;

long FilesIn(const std::string &folder) {
    return std::distance(std::filesystem::directory_iterator(folder),
                         std::filesystem::directory_iterator());
}

TEST(FileLayer, AnOldReportIsRemovedWhenNoTemporaryCanBeMadeBesideIt) {
    TempDir dir;
    FileLayer files(dir.Path());
    // No temporary file can be made beside an old report (no descriptor is left to open it
    // with): the old report is removed rather than left to pass for this run's.
    dir.Write("logs/report.txt", "an old report");
    testing::internal::CaptureStderr();
    rlimit descriptors{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &descriptors), 0);
    const rlimit none{0, descriptors.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    const bool written = files.WriteFile("logs/report.txt", "new");
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &descriptors), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    EXPECT_NE(said.find("logs/report.txt"), std::string::npos) << said;
    EXPECT_EQ(said.find("earlier run"), std::string::npos) << said;
    EXPECT_FALSE(dir.Exists("logs/report.txt"));
}

TEST(FileLayer, ALinkedReportIsWrittenThroughInItsTargetsFolder) {
    TempDir dir;
    dir.Write("elsewhere/report.txt", "old");
    dir.Write("config/keep.txt", "x");
    std::filesystem::create_symlink("../elsewhere/report.txt", dir.File("config/report.txt"));
    FileLayer files(dir.Path());
    EXPECT_TRUE(files.WriteFile("config/report.txt", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("config/report.txt")));
    EXPECT_EQ(dir.Read("elsewhere/report.txt"), "new");
    EXPECT_EQ(FilesIn(dir.Path() + "/config"), 2);
    EXPECT_EQ(FilesIn(dir.Path() + "/elsewhere"), 1);
}

TEST(FileLayer, AKilledWritersTemporaryIsClearedButOneBeingWrittenIsNot) {
    TempDir dir;
    dir.Write("config/report.txt.Q7mZ2k", "half a rep");
    dir.Write("config/report.txt.W4nB8x", "being written");
    const int writer = open(dir.File("config/report.txt.W4nB8x").c_str(), O_RDONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    FileLayer files(dir.Path());
    EXPECT_TRUE(files.WriteFile("config/report.txt", "new"));
    EXPECT_FALSE(dir.Exists("config/report.txt.Q7mZ2k"));
    EXPECT_TRUE(dir.Exists("config/report.txt.W4nB8x"));
    close(writer);
}

} // namespace
} // namespace mirelock
