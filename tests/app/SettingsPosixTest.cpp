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

TEST_F(SettingsFileOnDisk, SomethingThatIsNotAFileDoesNotHangTheStartAndIsLeftInPlace) {
    struct Case {
        const char *name;
        void (*make)(const std::string &path);
        bool (*stillThere)(const std::string &path);
        const char *why;
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string &path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         [](const std::string &path) { return std::filesystem::is_fifo(path); },
         "not a regular file"},
        {"a loop of links", // its other half in the folder above
         [](const std::string &path) {
             std::filesystem::create_symlink("../loop", path);
             const auto config = std::filesystem::path(path).parent_path().parent_path();
             std::filesystem::create_symlink("mirelock/settings.ini", config / "loop");
         },
         [](const std::string &path) { return std::filesystem::read_symlink(path) == "../loop"; },
         "symbolic links"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder.Path() + "/config");
        std::filesystem::create_directories(folder.Path() + "/config/mirelock");
        c.make(Path());
        warnings.str("");
        SettingsFile file(Path(), warnings);
        EXPECT_EQ(file.Load(), Settings{});
        EXPECT_NE(warnings.str().find(c.why), std::string::npos) << warnings.str();
        ExpectChangesHeldButNotSaved(file, c.why);
        EXPECT_TRUE(c.stillThere(Path()));
    }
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
