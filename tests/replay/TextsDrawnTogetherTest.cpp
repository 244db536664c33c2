// Texts drawn in the same frame never stand on one another, and no text sticks out over a
// button's edge (a button's own label lies wholly inside it). Every recorded play, and a play of
// the moments where texts meet (tests/replay/texts-together.txt), in every language, is checked
// frame by frame through the recording backend. A text's box is its width as the recording
// backend measures it (half the text font's size a byte) and its font's size in height.

#include "game/GAME.h"
#include "platform/fake/FakePlatform.h"
#include "scenes/SceneTable.h"
#include "tools/replay/Replay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace mirelock {
namespace {

struct Box {
    int left, top, right, bottom; // right and bottom excluded
    bool Meets(const Box &other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool Inside(const Box &other) const {
        return left >= other.left && right <= other.right && top >= other.top &&
               bottom <= other.bottom;
    }
};

std::string ReadText(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The boxes of a frame's texts and of its buttons' pictures, and what is wrong with them.
std::vector<std::string> Collisions(RecordingVideo &video) {
    std::vector<std::pair<Box, std::string>> texts;
    std::vector<Box> buttons;
    for (const DrawCommand &command : video.lastFrame) {
        if (const auto *text = std::get_if<TextDraw>(&command.shape)) {
            const int width = video.TextWidth(text->text, text->font);
            const int height = video.fonts.count(text->font) ? video.fonts[text->font].size : 16;
            if (text->text.find_first_not_of(' ') != std::string::npos) {
                texts.push_back(
                    {{text->x, text->y, text->x + width, text->y + height}, text->text});
            }
        } else if (const auto *image = std::get_if<ImageDraw>(&command.shape)) {
            const std::string path = video.ImagePath(command);
            if (path.find("_but.png") != std::string::npos ||
                path.find("/button.png") != std::string::npos) {
                int width = 0;
                int height = 0;
                video.ImageSize(image->image, width, height);
                buttons.push_back({image->x, image->y, image->x + width, image->y + height});
            }
        }
    }
    std::vector<std::string> found;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            if (texts[i].first.Meets(texts[j].first)) {
                found.push_back("'" + texts[i].second + "' over '" + texts[j].second + "'");
            }
        }
        for (const Box &button : buttons) {
            if (texts[i].first.Meets(button) && !texts[i].first.Inside(button)) {
                found.push_back("'" + texts[i].second + "' over a button's edge");
            }
        }
    }
    return found;
}

class TextsDrawnTogether : public ::testing::TestWithParam<std::tuple<const char *, Language>> {};

TEST_P(TextsDrawnTogether, NeverOverlap) {
    const auto [script, language] = GetParam();
    std::vector<ReplayCommand> commands;
    std::string error;
    ASSERT_TRUE(ParseReplayScript(ReadText(std::string(MIRELOCK_SOURCE_ROOT) + "/" + script),
                                  commands, error))
        << error;
    FakePlatform backend(MIRELOCK_RESOURCE_ROOT);
    GAME game(backend, "resource/image", "resource/music", "resource/config", language);
    BuildScenes(game);
    Replay replay(game, backend.input, backend);
    int reported = 0;
    replay.SetFrameObserver([&] {
        for (const std::string &collision : Collisions(backend.video)) {
            if (reported++ < 10) {
                ADD_FAILURE() << script << " frame " << replay.Frames() << " scene "
                              << game.CurrentScene() << ": " << collision;
            }
        }
    });
    ASSERT_TRUE(replay.Run(commands, error)) << error;
    EXPECT_EQ(reported, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Plays, TextsDrawnTogether,
    ::testing::Combine(::testing::Values("tests/replay/texts-together.txt", "replays/true-end.txt",
                                         "replays/clear-end.txt", "replays/game-over.txt",
                                         "replays/size-tiger-first.txt",
                                         "replays/leave-and-return.txt"),
                       ::testing::ValuesIn(kLanguages)),
    [](const auto &info) {
        std::string name = std::get<0>(info.param);
        name = name.substr(name.rfind('/') + 1);
        name = name.substr(0, name.size() - 4);
        for (char &c : name) {
            c = c == '-' ? '_' : c;
        }
        return name + "_" + std::string(LanguageCode(std::get<1>(info.param)));
    });

} // namespace
} // namespace mirelock
