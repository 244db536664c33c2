#pragma once

// A settings file in a fresh configuration folder, with what it says on stderr.

#include "app/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace mirelock {

class SettingsFileOnDisk : public ::testing::Test {
protected:
    std::string Path() const { return folder.Path() + "/config/mirelock/settings.ini"; }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto &entry :
             std::filesystem::directory_iterator(folder.Path() + "/config/mirelock")) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }
    int WarningLines() const {
        const std::string text = warnings.str();
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    // The player changes every setting a key changes, on a file the game must leave as it is:
    // each change holds for this run, the file is not touched (the caller checks it), nothing is
    // left beside it, and one line, whatever the number of changes, says why it was not saved.
    void ExpectChangesHeldButNotSaved(SettingsFile &file, const std::string &why) {
        const int linesBefore = WarningLines();
        Settings expected = file.Remembered();
        expected.muted = !expected.muted;
        expected.fullscreen = !expected.fullscreen;
        expected.look = expected.look == Look::Sharp ? Look::Classic : Look::Sharp;
        expected.language = Language::English;
        EXPECT_FALSE(file.RememberMuted(expected.muted));
        EXPECT_FALSE(file.RememberFullscreen(expected.fullscreen));
        EXPECT_FALSE(file.RememberLook(expected.look));
        EXPECT_FALSE(file.RememberLanguage(Language::English));
        EXPECT_FALSE(file.RememberMuted(!expected.muted)); // and back: still not saved
        expected.muted = !expected.muted;
        EXPECT_EQ(file.Remembered(), expected);
        EXPECT_EQ(WarningLines(), linesBefore + 1) << warnings.str();
        const std::string said = warnings.str();
        const std::string last = said.substr(said.rfind('\n', said.size() - 2) + 1);
        EXPECT_NE(last.find("cannot save the settings in " + Path()), std::string::npos) << last;
        EXPECT_NE(last.find(why), std::string::npos) << last;
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"settings.ini"});
    }

    test::TempDir folder;
    std::ostringstream warnings;
};

} // namespace mirelock
