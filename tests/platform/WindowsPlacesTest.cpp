// The game finds resource\ beside MIRELOCK.exe from any working directory, also in a folder
// whose name holds Japanese characters, and knows whether it may leave screenshots there.

#include "platform/windows/WindowsPlaces.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace mirelock {
namespace {

std::wstring WorkingDirectory() {
    wchar_t buffer[4096];
    const DWORD length = GetCurrentDirectoryW(4096, buffer);
    return std::wstring(buffer, length);
}

// A fresh folder under the temporary folder, named with Japanese characters ("謎解き"); removed
// (with what a test left in it) at the end.
class JapaneseFolder {
public:
    JapaneseFolder() {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        path = std::wstring(temp) + L"\u8b0e\u89e3\u304d-" + std::to_wstring(GetCurrentProcessId());
        created = CreateDirectoryW(path.c_str(), nullptr) != 0;
    }
    ~JapaneseFolder() { RemoveDirectoryW(path.c_str()); }
    std::wstring path;
    bool created = false;
};

TEST(WindowsPlacesTest, TheProgramsFolderBecomesTheWorkingDirectoryFromAnywhere) {
    const std::wstring program = WindowsPlaces::ProgramFolder();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(program.back(), L'\\');
    EXPECT_NE(GetFileAttributesW((program + L"test_windows.exe").c_str()), INVALID_FILE_ATTRIBUTES);

    const std::wstring before = WorkingDirectory();
    JapaneseFolder elsewhere;
    ASSERT_TRUE(elsewhere.created);
    ASSERT_TRUE(SetCurrentDirectoryW(elsewhere.path.c_str()));
    EXPECT_TRUE(WindowsPlaces::EnterProgramFolder());
    EXPECT_EQ(WorkingDirectory() + L"\\", program);
    SetCurrentDirectoryW(before.c_str());
}

TEST(WindowsPlacesTest, AFolderIsWritableOnlyWhereAFileCanBeMadeAndTheProbeLeavesNothing) {
    JapaneseFolder folder;
    ASSERT_TRUE(folder.created);
    EXPECT_TRUE(WindowsPlaces::CanWriteIn(folder.path));
    EXPECT_TRUE(WindowsPlaces::CanWriteIn(folder.path + L"\\"));
    // Nothing left behind: the folder can be removed because it is empty.
    EXPECT_TRUE(RemoveDirectoryW(folder.path.c_str()));
    EXPECT_FALSE(WindowsPlaces::CanWriteIn(folder.path));
}

// Windows' display language picks the game's: every Chinese and every Spanish are those games.
TEST(WindowsPlacesTest, TheDisplayLanguageChoosesTheGamesLanguage) {
    struct Case {
        LANGID id;
        Language language;
    } const cases[] = {
        {MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), Language::Japanese},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), Language::English},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), Language::SimplifiedChinese},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SINGAPORE), Language::SimplifiedChinese},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), Language::SimplifiedChinese},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_HONGKONG), Language::SimplifiedChinese},
        {LANG_CHINESE_TRADITIONAL, Language::SimplifiedChinese}, // zh-Hant, no country
        {MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN), Language::Spanish},
        {MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MEXICAN), Language::Spanish},
        {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), Language::English},
        {MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), Language::English},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(WindowsPlaces::LanguageOf(c.id), c.language) << std::hex << c.id;
    }
}

} // namespace
} // namespace mirelock
