// Every text of every language laid out in its real place, on every face that draws it (SDL's
// offscreen driver, the game's own fonts): the faces fontconfig finds on this machine, which the
// Linux game draws with, and the faces the game carries (build/fonts/, the Windows zip's; the
// page carries the same faces cut down, which keeps their widths: drawn-widths.txt). A message
// takes no more lines than the Japanese it replaces, and no line or drawn text is wider than its
// room, so nothing is cut, runs off its box or into the icons beside the window.
//
// A language joins once its catalogue (po/<code>.po) is there; Japanese, the game's own, is
// measured with the keys of any catalogue. Windows draws Japanese with its own Meiryo where
// installed, which cannot be measured here: Japanese is cut by characters, and Meiryo's full-width
// characters take the same em as IPAex Gothic's.

#include "game/GAME.h"
#include "game/TextWrap.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/BundledFonts.h"
#include "scenes/SceneTable.h"
#include "support/PoFile.h"
#include "system/Cp932Width.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace mirelock {
namespace {

namespace fs = std::filesystem;

// The message window's lines start this far from the screen's left edge.
constexpr int kWindowLeft = 10;

enum class Faces {
    Installed, // what fontconfig finds: the Linux game's
    Carried,   // build/fonts/: the Windows zip's and, cut down, the page's
};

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

// The catalogue whose entries name the texts and where they are drawn: the language's own, or
// for Japanese (whose texts are the keys) any one.
fs::path CatalogueOf(Language language) {
    const fs::path folder = fs::path(MIRELOCK_SOURCE_ROOT) / "po";
    if (language != Language::Japanese) {
        return folder / (std::string(LanguageCode(language)) + ".po");
    }
    for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".po") {
            return entry.path();
        }
    }
    return {};
}

struct Case {
    Language language;
    Faces faces;

    friend void PrintTo(const Case &c, std::ostream *out) {
        *out << LanguageCode(c.language)
             << (c.faces == Faces::Installed ? " installed" : " carried");
    }
};

class LanguageLayout : public testing::TestWithParam<Case> {};

TEST_P(LanguageLayout, EveryTextFitsItsPlace) {
    const auto [language, faces] = GetParam();
    const fs::path catalogue = CatalogueOf(language);
    if (catalogue.empty() || !fs::exists(catalogue)) {
        GTEST_SKIP() << "no catalogue for " << LanguageCode(language);
    }
    const std::vector<PoEntry> entries = ReadPoFile(catalogue.string());
    ASSERT_GT(entries.size(), 100u);

    fs::current_path(MIRELOCK_RESOURCE_ROOT); // the game reads resource/ from where it runs
    std::unique_ptr<FontSource> fonts;
    if (faces == Faces::Carried) {
        fonts = std::make_unique<BundledFonts>(std::string(MIRELOCK_RESOURCE_ROOT) + "/fonts/");
        ASSERT_FALSE(fonts->Locate(FaceKind::JapaneseSans, language, false, false).path.empty());
    }
    LinuxPlatform backend(FramePacing::Unpaced, Redraw::OnlyChanges, std::move(fonts));
    ASSERT_EQ(backend.Start(), 0);
    GAME game(backend, "resource/image", "resource/music", "resource/config", language);
    BuildScenes(game);
    const int windowFont = game.FontOf(MessageWindow::kFont);
    // A translation cut by characters (Chinese) holds 20 full-width characters to a line: the
    // room the window was made for, in the face that draws them. The Japanese is the game's own
    // layout, which the translations are held to; its lines with half-width Latin letters
    // ("GAME CLEAR!", "TRUE END!!!", wider than half a full-width character) reach 535 pixels, in
    // the endings, where no icon stands beside the window: they must only stay on the screen.
    std::string fullLine;
    for (int i = 0; i < 20; ++i) {
        fullLine += reinterpret_cast<const char *>(u8"国");
    }
    const int cutRoom = language == Language::Japanese ? 640 - 2 * kWindowLeft
                                                       : backend.TextWidth(fullLine, windowFont);
    ASSERT_GE(cutRoom, MessageWindow::kLineWidth);

    // Languages in Latin letters are laid out at spaces, by the widths the face gives.
    const bool wrapped = language != Language::Japanese && ScriptOf(language) == Script::Japanese;
    int checked = 0;
    // The line that comes closest to its room, printed for whoever adds or rewords a text.
    struct Tightest {
        int room = 1, width = 0;
        std::string line;
    } tightest;
    auto measure = [&tightest](const std::string &line, int width, int room) {
        if (width * tightest.room > tightest.width * room) {
            tightest = {room, width, line};
        }
        return width;
    };
    for (const PoEntry &entry : entries) {
        if (entry.comment.find("message box") != std::string::npos) {
            continue; // the fatal error: the system's own box, not the game's font
        }
        // Every form a counted text takes; Japanese, the game's own, is the keys.
        std::vector<std::string> texts = entry.texts;
        if (language == Language::Japanese) {
            texts = {entry.key};
            if (!entry.plural.empty()) {
                texts.push_back(entry.plural);
            }
        }
        for (const std::string &text : texts) {
            const std::string shown = Filled(text);
            SCOPED_TRACE(shown);
            if (wrapped) {
                EXPECT_TRUE(IsLatinText(shown)) << "laid out at spaces only when Latin";
            }
            if (entry.comment.find("message window,") != std::string::npos &&
                entry.comment.find("drawn") == std::string::npos) {
                const std::size_t japaneseLines =
                    std::clamp<std::size_t>((Cp932Width(entry.key) + 39) / 40, 1, 3);
                const std::vector<std::string> lines = MessageWindow::LayOut(game, shown);
                if (language != Language::Japanese) {
                    EXPECT_LE(lines.size(), japaneseLines)
                        << "more lines than the Japanese: \"" << lines.back() << "\" would not fit";
                }
                for (const std::string &line : lines) {
                    const int room = wrapped ? MessageWindow::kLineWidth : cutRoom;
                    EXPECT_LE(measure(line, backend.TextWidth(line, windowFont), room), room)
                        << line;
                }
            } else {
                // A text drawn on its own, on one line: the floor map's labels in their font,
                // the others in the message window's.
                const bool label = entry.comment.find("floor map") != std::string::npos;
                const int width =
                    measure(shown, backend.TextWidth(shown, game.FontOf(label ? "mainf" : "text")),
                            MessageWindow::kLineWidth);
                EXPECT_GT(width, 0);
                EXPECT_LE(width, MessageWindow::kLineWidth) << shown;
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
    std::printf("tightest line: %d of %d pixels: %s\n", tightest.width, tightest.room,
                tightest.line.c_str());
    backend.Shutdown();
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (Language language : kLanguages) {
        for (Faces faces : {Faces::Installed, Faces::Carried}) {
            cases.push_back({language, faces});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryLanguageOnEveryFace, LanguageLayout, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case> &info) {
                             return std::string(LanguageCode(info.param.language)) +
                                    (info.param.faces == Faces::Installed ? "_installed"
                                                                          : "_carried");
                         });

} // namespace
} // namespace mirelock
