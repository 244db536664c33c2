// The widths texts take when drawn in the game's main face on the real backend (SDL's offscreen
// driver, the machine's fonts), against the table the page's browser test checks as well
// (drawn-widths.txt): the desktop and the page must measure, and so lay out, every text alike.
// Each text is drawn too, white with a red edge on black: the picture must stay inside the
// width measured and fill it, and bold letters must stand apart from each other.

#include "layout/GameText.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/SdlVideo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mirelock {
namespace {

namespace fs = std::filesystem;

struct Row {
    int size = 0, thickness = 0, type = 0, width = 0;
    std::string text; // UTF-8
};

std::vector<Row> ReadTable() {
    std::ifstream in(fs::path(MIRELOCK_SOURCE_ROOT) / "tests" / "layout" / "drawn-widths.txt");
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        Row row;
        fields >> row.size >> row.thickness >> row.type >> row.width;
        fields.get(); // the tab before the text
        std::getline(fields, row.text);
        rows.push_back(row);
    }
    return rows;
}

// The columns of the picture in which some pixel matches.
template <typename Match>
std::vector<bool> Columns(const std::vector<std::uint32_t> &frame, Match match) {
    std::vector<bool> used(640, false);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (match(frame[i])) {
            used[i % 640] = true;
        }
    }
    return used;
}

TEST(DrawnWidth, EveryTextTakesTheSameWidthAsInThePage) {
    LinuxPlatform backend(FramePacing::Unpaced);
    ASSERT_EQ(backend.Start(), 0);
    SdlVideo &video = *backend.VideoPieces().video;
    const std::vector<Row> rows = ReadTable();
    ASSERT_GE(rows.size(), 8u);
    const int black = backend.Colour(0, 0, 0);
    const int white = backend.Colour(255, 255, 255);
    const int red = backend.Colour(255, 0, 0);
    constexpr int kX = 40, kY = 200;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text + " at " + std::to_string(row.size));
        const std::optional<std::string> game = AsGameText(row.text);
        ASSERT_TRUE(game) << row.text;
        const std::string &text = *game;
        const int font = backend.CreateFont("メイリオ", row.size, row.thickness, row.type, -1, -1,
                                            FontStyle::Upright, -1);
        const int width = backend.TextWidth(text, font);
        EXPECT_EQ(width, row.width);

        backend.DrawBox(0, 0, 640, 480, black, Fill::Solid);
        backend.DrawStringWithFont(kX, kY, text, white, font, red, TextDirection::Horizontal);
        backend.Present();
        std::vector<std::uint32_t> frame;
        ASSERT_TRUE(video.ReadFrame(frame));
        const std::vector<bool> drawn = Columns(frame, [](std::uint32_t p) { return p != 0; });
        const auto first = std::find(drawn.begin(), drawn.end(), true) - drawn.begin();
        const auto last = drawn.rend() - std::find(drawn.rbegin(), drawn.rend(), true) - 1;
        // The box measured starts where the edge reaches left of the text's corner and holds
        // all that is drawn; the first and last letters come within their side bearings of
        // its ends.
        EXPECT_GE(first, kX - 1);
        EXPECT_LE(first, kX - 1 + 4);
        EXPECT_LT(last, kX - 1 + width);
        EXPECT_GE(last, kX - 1 + width - 4);

        if (row.thickness >= 7 && row.text.find_first_of(" /") == std::string::npos &&
            static_cast<unsigned char>(row.text[0]) < 0x80) {
            // Bold letters stand apart: as many separate runs of white columns as letters.
            const std::vector<bool> letters =
                Columns(frame, [](std::uint32_t p) { return (p & 0xFFFF) == 0xFFFF; });
            int runs = 0;
            for (int x = 1; x < 640; ++x) {
                runs += letters[x] && !letters[x - 1];
            }
            EXPECT_EQ(runs, static_cast<int>(row.text.size()));
        }
    }
    backend.Shutdown();
}

} // namespace
} // namespace mirelock
