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

    test::TempDir folder;
    std::ostringstream warnings;
};

} // namespace mirelock
