// The boss's answers: a question's four choices are read side by side, so each question's set
// is set in one type size with the same lines in every language (no choice stands out by its
// lettering), and every choice's text stays inside its panel.

#include "GeneratedArt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#ifndef MIRELOCK_SOURCE_ROOT
#error "MIRELOCK_SOURCE_ROOT must name the source tree that holds assets/images/"
#endif

namespace mirelock::test {
namespace {

constexpr int kQuestions = 5;
constexpr int kChoices = 4;

// Each frame's label lines in an answer's source, frame by frame, as "y size": where each line
// stands and the size it is set in.
std::vector<std::vector<std::string>> LabelLines(const std::string &svg) {
    static const std::regex text("<text([^>]*)>");
    static const std::regex y("\\sy=\"([^\"]*)\"");
    static const std::regex size("\\sfont-size=\"([^\"]*)\"");
    const std::string open = "<g class=\"label\">";
    std::vector<std::vector<std::string>> frames;
    for (size_t at = svg.find(open); at != std::string::npos; at = svg.find(open, at + 1)) {
        const std::string group = svg.substr(at, svg.find("</g>", at) - at);
        std::vector<std::string> lines;
        for (std::sregex_iterator m(group.begin(), group.end(), text), end; m != end; ++m) {
            const std::string attributes = (*m)[1].str();
            std::smatch found;
            std::string line = std::regex_search(attributes, found, y) ? found[1].str() : "?";
            line += " ";
            line += std::regex_search(attributes, found, size) ? found[1].str() : "?";
            lines.push_back(line);
        }
        frames.push_back(lines);
    }
    return frames;
}

TEST(AnswerText, EachQuestionsChoicesShareOneTypeSizeAndLineArrangement) {
    for (const std::string &list : ImageLists()) {
        // image-<code>.txt lists the pictures of assets/images/<code>/.
        const std::string folder =
            list == "image.txt" ? std::string() : list.substr(6, list.size() - 10) + "/";
        SCOPED_TRACE("assets/images/" + folder);
        std::vector<std::vector<std::string>> choices[kChoices];
        for (int a = 0; a < kChoices; ++a) {
            choices[a] =
                LabelLines(ReadBytes(std::string(MIRELOCK_SOURCE_ROOT) + "/assets/images/" +
                                     folder + "answer" + std::to_string(a + 1) + ".svg"));
            ASSERT_EQ(choices[a].size(), static_cast<size_t>(kQuestions)) << "answer" << a + 1;
        }
        for (int q = 0; q < kQuestions; ++q) {
            EXPECT_FALSE(choices[0][q].empty()) << "question " << q + 1;
            for (int a = 1; a < kChoices; ++a)
                EXPECT_EQ(choices[a][q], choices[0][q])
                    << "question " << q + 1 << ": answer" << a + 1 << " against answer1";
        }
    }
}

// The text's light letters keep clear of the 212 x 88 panel's frame (x 2..210, y 2..86, its
// corners cut).
TEST_F(GeneratedArt, EveryAnswerStaysInsideItsPanel) {
    constexpr int kMargin = 8;
    for (const std::string &list : ImageLists()) {
        for (const Row &row : ReadImageList(list)) {
            if (row.name.rfind("answer", 0) != 0)
                continue;
            SCOPED_TRACE(row.path);
            const std::unique_ptr<Picture> picture = LoadPicture(row);
            ASSERT_TRUE(picture);
            for (int f = 0; f < picture->Frames(); ++f) {
                int left = picture->FrameWidth(), right = -1, top = picture->FrameHeight(),
                    bottom = -1;
                for (int y = 0; y < picture->FrameHeight(); ++y)
                    for (int x = 0; x < picture->FrameWidth(); ++x) {
                        const Uint8 *p = picture->FramePixel(f, x, y);
                        if (p[0] > 200 && p[1] > 200 && p[2] > 200 && p[3] > 200) {
                            left = std::min(left, x), right = std::max(right, x);
                            top = std::min(top, y), bottom = std::max(bottom, y);
                        }
                    }
                SCOPED_TRACE("question " + std::to_string(f + 1));
                ASSERT_GE(right, 0) << "no text";
                EXPECT_GE(left, 2 + kMargin);
                EXPECT_LE(right, 210 - kMargin);
                EXPECT_GE(top, 2 + kMargin);
                EXPECT_LE(bottom, 86 - kMargin);
            }
        }
    }
}

} // namespace
} // namespace mirelock::test
