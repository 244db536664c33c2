// Every English text laid out in its real place with the real font (SDL's offscreen driver, the
// game's own fonts): a message takes no more lines than the Japanese it replaces, and no line or
// drawn text is wider than the message window's line, so nothing is cut, runs off its box or
// into the icons beside the window.

#include "game/GAME.h"
#include "game/TextWrap.h"
#include "platform/linux/LinuxPlatform.h"
#include "support/PoFile.h"
#include "system/Cp932Width.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace mirelock {
namespace {

namespace fs = std::filesystem;

// A format's text with the widest values the game passes.
std::string Filled(std::string text) {
    for (const auto &[conversion, value] :
         {std::pair<std::string, std::string>{"%d", "800"}, {"%.0f", "5"}}) {
        for (std::size_t at = text.find(conversion); at != std::string::npos;
             at = text.find(conversion)) {
            text.replace(at, conversion.size(), value);
        }
    }
    return text;
}

TEST(EnglishLayout, EveryTextFitsItsPlace) {
    fs::current_path(MIRELOCK_RESOURCE_ROOT); // the game reads resource/ from where it runs
    LinuxPlatform backend(FramePacing::Unpaced);
    ASSERT_EQ(backend.Start(), 0);
    GAME game(backend, "resource/image", "resource/music", "resource/config", Language::English);
    const std::vector<PoEntry> entries =
        ReadPoFile((fs::path(MIRELOCK_SOURCE_ROOT) / "po" / "en.po").string());
    ASSERT_GT(entries.size(), 100u);
    int checked = 0;
    for (const PoEntry &entry : entries) {
        if (entry.comment.find("message box") != std::string::npos) {
            continue; // the fatal error: the system's own box, not the game's font
        }
        for (const std::string &text : entry.texts) {
            SCOPED_TRACE(text);
            EXPECT_TRUE(IsLatinText(text)) << "laid out at spaces";
            const std::string shown = Filled(text);
            if (entry.comment.find("message window,") != std::string::npos &&
                entry.comment.find("drawn") == std::string::npos) {
                const std::size_t japaneseLines =
                    std::clamp<std::size_t>((Cp932Width(entry.key) + 39) / 40, 1, 3);
                const std::vector<std::string> lines = MessageWindow::LayOut(&game, shown);
                EXPECT_LE(lines.size(), japaneseLines)
                    << "more lines than the Japanese: \"" << lines.back() << "\" would not fit";
                for (const std::string &line : lines) {
                    EXPECT_LE(backend.TextWidth(line, game.FontOf(MessageWindow::kFont)),
                              MessageWindow::kLineWidth)
                        << line;
                }
            } else {
                // A text drawn on its own, on one line: the floor map's labels in their font,
                // the others in the message window's.
                const bool label = entry.comment.find("floor map") != std::string::npos;
                const int width = backend.TextWidth(shown, game.FontOf(label ? "mainf" : "text"));
                EXPECT_GT(width, 0);
                EXPECT_LE(width, MessageWindow::kLineWidth) << shown;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
    backend.Shutdown();
}

} // namespace
} // namespace mirelock
