// Files as Windows has them: backslashes and drive letters, names in any script (UTF-8 in the
// game, UTF-16 on the disk), devices and pipes, and other programs holding a file open.

#include "app/Settings.h"
#include "platform/FileLayer.h"
#include "support/OddFiles.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <windows.h>

namespace mirelock {
namespace {

using test::TempDir;

std::wstring Wide(const std::string &utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}

long FilesIn(const std::string &folder) {
    return std::distance(std::filesystem::directory_iterator(Wide(folder)),
                         std::filesystem::directory_iterator());
}

TEST(FileLayerOnWindows, PathsWithBackslashesDrivesAndJapaneseNames) {
    TempDir dir;
    const std::string appData = dir.Path() + "\\\xE3\x83\x9F\xE3\x83\xAC"; // "ミレ"
    const std::string path = SettingsFile::DefaultPathWindows(appData.c_str());
    ASSERT_EQ(path, appData + "\\MIRELOCK\\settings.ini");
    std::ostringstream warnings;
    SettingsFile settings(path, warnings);
    EXPECT_TRUE(settings.Change(Settings{true, 2, false})); // its folders made on the way
    EXPECT_NE(GetFileAttributesW(Wide(path).c_str()), INVALID_FILE_ATTRIBUTES);
    SettingsFile again(path, warnings);
    EXPECT_EQ(again.Load(), (Settings{true, 2, false}));
    EXPECT_EQ(warnings.str(), "");

    FileLayer files(appData);
    const std::string report = "\xE5\xA0\xB1\xE5\x91\x8A.txt"; // "報告.txt"
    EXPECT_TRUE(files.WriteFile(report, "new"));
    std::string bytes;
    EXPECT_TRUE(FileLayer::ReadRegularFile(files.Resolve(report), 100, bytes));
    EXPECT_EQ(bytes, "new");
    EXPECT_EQ(FilesIn(appData), 2); // the report and MIRELOCK, nothing beside
    // Paths from a drive or a share are not put under the root.
    for (const std::string &absolute : {path, std::string("\\\\server\\share\\a.txt"),
                                        std::string("D:/a.txt"), std::string("\\a.txt")}) {
        EXPECT_EQ(files.Resolve(absolute), absolute);
    }
}

TEST(FileLayerOnWindows, DevicesAndPipesAreNeverOpened) {
    TempDir dir;
    const test::OddFiles odd(dir);
    for (const std::string &path : odd.Paths()) {
        FileRefusal refusal;
        EXPECT_EQ(FileLayer::OpenRegularFile(path, 100, &refusal), -1) << path;
        EXPECT_EQ(refusal.kind, FileRefusal::Kind::NotRegular) << path;
    }
}

TEST(FileLayerOnWindows, AKilledWritersTemporaryIsClearedButOneBeingWrittenIsNot) {
    TempDir dir;
    dir.Write("config/report.txt.Q7mZ2k", "half a rep");
    dir.Write("config/report.txt.W4nB8x", "being written");
    dir.Write("config/report.txt.backup", "a player's copy");
    // Held open as a writer holds its temporary file until it has renamed it.
    const HANDLE writer =
        CreateFileW(Wide(dir.File("config/report.txt.W4nB8x")).c_str(), GENERIC_WRITE | DELETE,
                    FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    FileLayer files(dir.Path());
    EXPECT_TRUE(files.WriteFile("config/report.txt", "new"));
    EXPECT_FALSE(dir.Exists("config/report.txt.Q7mZ2k"));
    EXPECT_TRUE(dir.Exists("config/report.txt.backup"));
    // Still there once its writer lets go (a file marked for deletion would go then).
    CloseHandle(writer);
    EXPECT_TRUE(dir.Exists("config/report.txt.W4nB8x"));
}

TEST(FileLayerOnWindows, AFileAnotherProgramHoldsIsLeftAsItWasWithNothingBeside) {
    TempDir dir;
    dir.Write("settings.ini", "old");
    const std::string path = dir.File("settings.ini");
    // Open as a program that lets others read it but not replace it.
    const HANDLE holder = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(FileLayer::ReplaceWhole(path, "new", Durability::Durable), EACCES);
    CloseHandle(holder);
    EXPECT_EQ(dir.Read("settings.ini"), "old");
    EXPECT_EQ(FilesIn(dir.Path()), 1);
    EXPECT_EQ(FileLayer::ReplaceWhole(path, "new", Durability::Durable), 0);
    EXPECT_EQ(dir.Read("settings.ini"), "new");
}

} // namespace
} // namespace mirelock
