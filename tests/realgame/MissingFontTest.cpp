// On a machine without any Japanese font the game still draws what a Latin font can (the title's
// "start" and "exit"), and says once on stderr which font it needs and which package has it.

#include "realgame/PrivateDisplay.h"
#include "realgame/RealGame.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

namespace mirelock::test {
namespace {

constexpr const char *kLatinFonts = "/usr/share/fonts/truetype/dejavu";

// White text pixels where the title writes "start" (at 150, 300, 20 pixels high).
int WhitePixelsOfStart(PrivateDisplay &screen, unsigned long window) {
    int white = 0;
    for (unsigned pixel : screen.Pixels(window, {148, 296, 90, 32})) {
        white += (pixel >> 16 & 0xFF) > 200 && (pixel >> 8 & 0xFF) > 200 && (pixel & 0xFF) > 200;
    }
    return white;
}

TEST(MissingFont, LatinTextsAreDrawnAndTheNeededFontIsNamedOnce) {
    if (!std::filesystem::is_directory(kLatinFonts)) {
        GTEST_SKIP() << kLatinFonts << " is not installed";
    }
    PrivateDisplay screen(1024, 768); // the window opens at the picture's own size
    if (!screen.Ready()) {
        GTEST_SKIP() << "no X server could be started";
    }
    // A font setup that knows only DejaVu: Latin letters, no kana.
    TempDir fonts;
    fonts.Write("fonts.conf", std::string("<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>") +
                                  kLatinFonts + "</dir>\n<cachedir>" + fonts.Path() +
                                  "/cache</cachedir>\n</fontconfig>\n");
    GameFolder folder;
    auto game = StartGame(folder, screen.Name(), {"FONTCONFIG_FILE=" + fonts.File("fonts.conf")});
    const unsigned long window = screen.WaitForWindow("MIRELOCK", kStartBound);
    ASSERT_NE(window, 0u) << game->Stderr();
    const WindowPlace place = screen.Place(window);
    ASSERT_EQ(place.w, 640);
    ASSERT_EQ(place.h, 480);
    ASSERT_TRUE(WaitForTitle(screen, window, 1)) << game->Stderr();
    // The title's fade-in may still be running: the label comes up with it.
    const long long deadline = NowMilliseconds() + 3000;
    int white = 0;
    while ((white = WhitePixelsOfStart(screen, window)) < 20 && NowMilliseconds() < deadline) {
        Pause(100);
    }
    EXPECT_GE(white, 20) << "no \"start\" on the title";
    game->Signal(SIGTERM);
    ASSERT_TRUE(game->WaitForExit(kEndBound)) << game->Ending();
    const std::string said = game->Stderr();
    const std::string package = "fonts-ipaexfont-gothic";
    const std::size_t first = said.find(package);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(package, first + package.size()), std::string::npos) << said;
    EXPECT_NE(said.find("IPAex Gothic"), std::string::npos) << said;
}

} // namespace
} // namespace mirelock::test
