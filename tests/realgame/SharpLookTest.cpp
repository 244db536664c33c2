// The sharp look shows detail inside every game pixel of a 1920 x 1440 full screen, on the title
// and in the message the player brings up on floor 1; the classic look shows none
// (realgame/LookDetail.h).

#include "realgame/LookDetail.h"
#include "realgame/RealGame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace mirelock::test {
namespace {

TEST(SharpLook, DetailInsideEveryGamePixelOnlyInTheSharpLook) {
    for (const char *look : {"sharp", "classic"}) {
        SCOPED_TRACE(look);
        PrivateDisplay screen(kDetailScreenWidth, kDetailScreenHeight);
        if (!screen.Ready()) {
            GTEST_SKIP() << "no X server could be started";
        }
        GameFolder folder;
        const std::filesystem::path settings =
            std::filesystem::path(folder.Path()) / "config" / "mirelock" / "settings.ini";
        std::filesystem::create_directories(settings.parent_path());
        std::ofstream(settings) << "[window]\nfullscreen = true\nlook = " << look << "\n";
        auto game = StartGame(folder, screen.Name());
        const unsigned long window = screen.WaitForWindow("MIRELOCK", kStartBound);
        ASSERT_NE(window, 0u) << game->Stderr();
        std::string failure;
        const std::optional<LookDetail> detail = ReadLookDetail(
            screen, window, [&] { return game->Running(); }, failure);
        ASSERT_TRUE(detail) << failure << "\n" << game->Stderr();
        EXPECT_EQ(LookDetailFault(look, *detail), "");
    }
}

} // namespace
} // namespace mirelock::test
