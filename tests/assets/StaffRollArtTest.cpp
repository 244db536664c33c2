// The staff roll's credits scroll over its still picture from below the screen to above it, so
// each line passes over every row of the picture: wherever a line's letters run, the picture
// must stay dark enough for them to read at 4.5:1 at every moment of the scroll.

#include "GeneratedArt.h"
#include "support/Contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace mirelock::test {
namespace {

double Luminance(const Uint8 *p) {
    return RelativeLuminance(p[0], p[1], p[2]);
}

// A credit line: the rows its light letters take, the columns they span, and the colour of
// their fill (the lightest letter pixel: the edges are blended with the dark outline).
struct Line {
    int top = -1, bottom = -1, left = 640, right = -1;
    double fill = 0.0;
};

bool IsLetter(const Uint8 *p) {
    return p[3] > 200 && Luminance(p) > 0.2;
}

std::vector<Line> CreditLines(const Picture &credits) {
    std::vector<Line> lines;
    Line line;
    for (int y = 0; y < credits.height; ++y) {
        bool any = false;
        for (int x = 0; x < credits.width; ++x) {
            const Uint8 *p = credits.Pixel(x, y);
            if (IsLetter(p)) {
                any = true;
                line.left = std::min(line.left, x), line.right = std::max(line.right, x);
                line.fill = std::max(line.fill, Luminance(p));
            }
        }
        if (any) {
            line.top = line.top < 0 ? y : line.top;
            line.bottom = y;
        } else if (line.top >= 0) {
            lines.push_back(line);
            line = Line();
        }
    }
    return lines;
}

// The picture's brightest patch over columns left..right, as the mean luminance of 16 x 16
// squares: a star a pixel or two across is no background a line must read against, the moon
// is.
double BrightestPatch(const Picture &back, int left, int right) {
    constexpr int kPatch = 16;
    double brightest = 0.0;
    for (int x0 = left / kPatch * kPatch; x0 <= right; x0 += kPatch)
        for (int y0 = 0; y0 + kPatch <= back.height; y0 += kPatch) {
            double sum = 0.0;
            for (int y = y0; y < y0 + kPatch; ++y)
                for (int x = x0; x < std::min(x0 + kPatch, back.width); ++x)
                    sum += Luminance(back.Pixel(x, y));
            brightest = std::max(brightest, sum / (kPatch * kPatch));
        }
    return brightest;
}

TEST_F(GeneratedArt, EveryCreditLineReadsOverTheStaffRollPicture) {
    const Picture &back = Get("staffroll");
    ASSERT_EQ(back.width, 640);
    for (const std::string &list : ImageLists()) {
        for (const Row &row : ReadImageList(list)) {
            if (row.name != "staffroll_word")
                continue;
            SCOPED_TRACE(row.path);
            const std::unique_ptr<Picture> credits = LoadPicture(row);
            ASSERT_TRUE(credits);
            const std::vector<Line> lines = CreditLines(*credits);
            ASSERT_GT(lines.size(), 20u);
            for (const Line &line : lines) {
                // Credits drawn centred on x 320 put their left edge at x 0 on the screen.
                const int left = line.left + 320 - credits->width / 2;
                const int right = line.right + 320 - credits->width / 2;
                EXPECT_GE(ContrastRatio(line.fill, BrightestPatch(back, left, right)), 4.5)
                    << "the line at rows " << line.top << ".." << line.bottom << ", x " << left
                    << ".." << right;
            }
        }
    }
}

} // namespace
} // namespace mirelock::test
