// The remembered settings where POSIX systems differ: the folder's permissions, a FIFO in the
// file's place, a file kept as a symbolic link.

#include "app/SettingsFileOnDisk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace mirelock {
namespace {

TEST_F(SettingsFileOnDisk, TheFoldersMadeForTheFileArePrivate) {
    SettingsFile file(Path(), warnings);
    file.Load();
    EXPECT_TRUE(file.Change(Settings{true, 0, false}));
    for (const char *made : {"/config", "/config/mirelock"}) {
        struct stat status {};
        ASSERT_EQ(stat((folder.Path() + made).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 0777, 0700u) << made;
    }
}

TEST_F(SettingsFileOnDisk, SomethingThatIsNotAFileDoesNotHangTheStart) {
    std::filesystem::create_directories(folder.Path() + "/config/mirelock");
    ASSERT_EQ(mkfifo(Path().c_str(), 0600), 0);
    SettingsFile file(Path(), warnings);
    EXPECT_EQ(file.Load(), Settings{});
    EXPECT_NE(warnings.str().find("not a regular file"), std::string::npos) << warnings.str();
    EXPECT_TRUE(file.Change(Settings{false, 2, false}));
    EXPECT_EQ(folder.Read("config/mirelock/settings.ini"),
              SettingsFile::Format(Settings{false, 2, false}));
}

TEST_F(SettingsFileOnDisk, ALinkedFileIsWrittenThroughAndLeftoversAreCleared) {
    // As a dotfile manager keeps it: the file in its own folder, a relative link in its place.
    folder.Write("dotfiles/mirelock/settings.ini", "# kept in git\n[sound]\nmuted = false\n");
    std::filesystem::create_directories(folder.Path() + "/config/mirelock");
    std::filesystem::create_symlink("../../dotfiles/mirelock/settings.ini", Path());
    // What a game killed while writing left behind, and a player's own copy beside it.
    folder.Write("config/mirelock/settings.ini.Ab3dE9", "[sound]\nmu");
    folder.Write("dotfiles/mirelock/settings.ini.x7QpL2", "[sound]\nmu");
    folder.Write("config/mirelock/settings.ini.backup", "mine");

    SettingsFile file(Path(), warnings);
    EXPECT_EQ(file.Load(), Settings{});
    EXPECT_TRUE(file.RememberMuted(true));
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
    EXPECT_EQ(folder.Read("dotfiles/mirelock/settings.ini"),
              "# kept in git\n[sound]\nmuted = true\n");
    std::vector<std::string> beside = FolderEntries();
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"settings.ini", "settings.ini.backup"}));
    EXPECT_FALSE(folder.Exists("dotfiles/mirelock/settings.ini.x7QpL2"));
    EXPECT_EQ(warnings.str(), "");
}

} // namespace
} // namespace mirelock
