// Checks the generated pictures and their list against what the scenes rely on: every name is
// listed, every file loads with at least the frames the scenes draw, the sizes keep the layout
// playable (hot spots that must not overlap, boxes that must fit), and no visible pixel is pure
// white, the colour the game treats as transparent.

#include "GeneratedArt.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mirelock::test {
namespace {

// Every name the scenes ask for, with the number of frames they draw (a frame index the picture
// lacks falls back to frame 0, so 1 is enough where the scenes only ask for 0 or a fallback).
const std::map<std::string, int> kRequiredFrames = {
    {"answer1", 5},
    {"answer2", 5},
    {"answer3", 5},
    {"answer4", 5},
    {"awa", 1},
    {"back_but", 1},
    {"balance", 1},
    {"bika_500ml", 1},
    {"bika_800ml", 1},
    {"boss_5", 1},
    {"breaker", 1},
    {"button", 1},
    {"can0", 1},
    {"can1", 1},
    {"can2", 1},
    {"can3", 1},
    {"can4", 1},
    {"can5", 1},
    {"can6", 1},
    {"can7", 1},
    {"can8", 1},
    {"chan_back", 1},
    {"chan_sara0", 1},
    {"chan_sara1", 1},
    {"chan_sara2", 1},
    {"chan_sara3", 1},
    {"chan_sara4", 1},
    {"Chandelier", 1},
    {"chandelier2_000", 1},
    {"chest", 1},
    {"clear", 1},
    {"dai", 1},
    {"desk", 1},
    {"door", 1},
    {"drain_but", 1},
    {"f3_back", 1},
    {"floor", 2},
    {"gameover", 1},
    {"gas", 1},
    {"glass", 2},
    {"glass0", 3},
    {"icon", 6},
    {"kabe", 1},
    {"kanryo_but", 1},
    {"key", 1},
    {"lamp", 2},
    {"logo", 1},
    {"message", 1},
    {"mouse", 2},
    {"move_but", 1},
    {"object", 1},
    {"panel", 2},
    {"planter", 1},
    {"pour_but", 1},
    {"sara", 1},
    {"sara2", 1},
    {"shadow", 1},
    {"shadow2", 1},
    {"silver_dish", 1},
    {"staffroll", 1},
    {"staffroll_word", 1},
    {"switch", 1},
    {"title", 1},
    {"trueend", 1},
    {"ude", 1},
    {"wall", 2},
    {"yuka", 1},
    {"zou", 3},
};

// A sprite's inclusive hot spot: half its frame size to each side of its centre.
struct Box {
    int left, top, right, bottom;
};
Box HotSpot(const Picture &picture, int x, int y) {
    return {x - picture.FrameWidth() / 2, y - picture.FrameHeight() / 2,
            x + picture.FrameWidth() / 2, y + picture.FrameHeight() / 2};
}
bool Overlap(const Box &a, const Box &b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

TEST_F(GeneratedArt, ListUsesCrLfLinesAndTheImageDirectory) {
    const std::string text = ReadBytes(kRoot + "/resource/config/image.txt");
    ASSERT_FALSE(text.empty());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "lone line feed at byte " << i;
        }
    }
    for (const Row &row : *rows) {
        EXPECT_EQ(row.path, "resource/image/" + row.name + ".png") << row.field;
        EXPECT_GE(row.columns, 1) << row.field;
        EXPECT_GE(row.rows, 1) << row.field;
    }
}

// A language's picture takes the original's place only at the same size and grid: the game
// keeps the original otherwise, and the hot spots are cut from that size.
TEST_F(GeneratedArt, EveryLanguagesPicturesMatchTheOriginalsTheyReplace) {
    const std::vector<std::string> lists = ImageLists();
    ASSERT_GE(lists.size(), 4u) << "image.txt and the English, Spanish and Chinese lists";
    for (const std::string &list : lists) {
        if (list == "image.txt")
            continue;
        SCOPED_TRACE(list);
        const std::string code = list.substr(6, list.size() - 10); // image-<code>.txt
        const std::vector<Row> translated = ReadImageList(list);
        ASSERT_GE(translated.size(), 12u)
            << "the buttons, the panel, the answers, the title, the credits";
        for (const Row &row : translated) {
            SCOPED_TRACE(row.field);
            EXPECT_EQ(row.path, "resource/image/" + code + "/" + row.name + ".png");
            const std::unique_ptr<Picture> picture = LoadPicture(row);
            ASSERT_TRUE(picture);
            const Picture &original = Get(row.name);
            EXPECT_EQ(picture->width, original.width);
            EXPECT_EQ(picture->height, original.height);
            EXPECT_EQ(picture->columns, original.columns);
            EXPECT_EQ(picture->rows, original.rows);
        }
    }
}

TEST_F(GeneratedArt, EveryNameIsListedOnceWithTheFramesTheScenesDraw) {
    std::map<std::string, int> listed;
    for (const Row &row : *rows)
        ++listed[row.name];
    for (const auto &[name, frames] : kRequiredFrames) {
        ASSERT_EQ(listed[name], 1) << name;
        const Picture &picture = Get(name);
        ASSERT_GT(picture.width, 0) << name << " did not load";
        EXPECT_GE(picture.Frames(), frames) << name;
        EXPECT_EQ(picture.width % picture.columns, 0) << name << ": frames of unequal width";
        EXPECT_EQ(picture.height % picture.rows, 0) << name << ": frames of unequal height";
    }
}

TEST_F(GeneratedArt, NoVisiblePixelIsPureWhite) {
    ASSERT_FALSE(rows->empty());
    for (const Row &row : *rows) {
        const Picture &picture = Get(row.name);
        ASSERT_GT(picture.width, 0) << row.name;
        EXPECT_EQ(picture.PureWhitePixels(), 0u) << row.name << " has pure white pixels";
    }
}

TEST_F(GeneratedArt, FrameSizesFitTheLayout) {
    struct Limit {
        const char *name;
        int minWidth, maxWidth, minHeight, maxHeight;
    };
    const Limit limits[] = {
        {"wall", 640, 640, 180, 180},
        {"floor", 640, 640, 180, 180},
        {"f3_back", 640, 640, 180, 180},
        {"glass0", 640, 640, 360, 360},
        {"chan_back", 640, 640, 360, 360},
        {"shadow", 640, 640, 360, 360},
        {"shadow2", 640, 640, 360, 360},
        {"gameover", 640, 640, 360, 360},
        {"clear", 640, 640, 360, 360},
        {"trueend", 640, 640, 360, 360},
        {"title", 640, 640, 480, 480},
        {"boss_5", 640, 640, 480, 480},
        {"staffroll", 640, 640, 480, 480},
        // Neighbouring memo icons and keys in the overlay are 20 px apart.
        {"message", 8, 19, 6, 20},
        {"key", 8, 19, 16, 40},
        // The map's doors stand 110 px apart.
        {"door", 40, 109, 100, 160},
        // The mode buttons fill their dimming boxes exactly.
        {"pour_but", 110, 110, 30, 30},
        {"drain_but", 110, 110, 30, 30},
        {"move_but", 110, 110, 30, 30},
        // The boss highlight is 216 x 92.
        {"answer1", 120, 216, 40, 92},
        {"answer2", 120, 216, 40, 92},
        {"answer3", 120, 216, 40, 92},
        {"answer4", 120, 216, 40, 92},
        // Candles' homes are 60 px apart.
        {"can0", 16, 49, 30, 80},
        {"can8", 16, 49, 30, 80},
        {"ude", 340, 380, 8, 24},
        {"icon", 40, 56, 40, 56},
        {"staffroll_word", 560, 640, 900, 1000},
        {"kanryo_but", 80, 110, 30, 48},
        {"back_but", 80, 110, 30, 48},
        {"button", 100, 140, 30, 50},
        {"logo", 120, 200, 80, 120},
    };
    for (const Limit &limit : limits) {
        const Picture &picture = Get(limit.name);
        EXPECT_GE(picture.FrameWidth(), limit.minWidth) << limit.name;
        EXPECT_LE(picture.FrameWidth(), limit.maxWidth) << limit.name;
        EXPECT_GE(picture.FrameHeight(), limit.minHeight) << limit.name;
        EXPECT_LE(picture.FrameHeight(), limit.maxHeight) << limit.name;
    }
}

TEST_F(GeneratedArt, HotSpotsThatMustStayApartDoNotOverlap) {
    // The two beakers at every balance position (both move together).
    EXPECT_FALSE(
        Overlap(HotSpot(Get("bika_800ml"), 430, 140), HotSpot(Get("bika_500ml"), 500, 151)));
    // The five chandelier plate spots, and the candles waiting at home under them.
    const int spots[5][2] = {{319, 246}, {454, 166}, {390, 113}, {243, 126}, {196, 187}};
    for (int a = 0; a < 5; ++a) {
        const Box spot = HotSpot(Get("chan_sara" + std::to_string(a)), spots[a][0], spots[a][1]);
        for (int b = a + 1; b < 5; ++b)
            EXPECT_FALSE(Overlap(
                spot, HotSpot(Get("chan_sara" + std::to_string(b)), spots[b][0], spots[b][1])))
                << "plate spots " << a << " and " << b;
        for (int c = 0; c < 9; ++c)
            EXPECT_FALSE(Overlap(spot, HotSpot(Get("can" + std::to_string(c)), 20 + 60 * c, 300)))
                << "plate spot " << a << " and candle " << c;
        EXPECT_FALSE(Overlap(spot, HotSpot(Get("kanryo_but"), 60, 40))) << "plate spot " << a;
    }
    // The map's five doors.
    const int doors[5] = {90, 200, 310, 425, 540};
    for (int d = 0; d + 1 < 5; ++d)
        EXPECT_FALSE(
            Overlap(HotSpot(Get("door"), doors[d], 130), HotSpot(Get("door"), doors[d + 1], 130)));
    // Memo icons and keys in the overlay, 20 px apart.
    EXPECT_FALSE(Overlap(HotSpot(Get("message"), 550, 400), HotSpot(Get("message"), 570, 400)));
    // The boss answers, and the title buttons.
    EXPECT_FALSE(Overlap(HotSpot(Get("answer1"), 110, 50), HotSpot(Get("answer3"), 110, 285)));
    EXPECT_FALSE(Overlap(HotSpot(Get("button"), 200, 310), HotSpot(Get("button"), 200, 360)));
    // The desk close-up's mode buttons, one under the other.
    EXPECT_FALSE(Overlap(HotSpot(Get("pour_but"), 580, 20), HotSpot(Get("drain_but"), 580, 55)));
    EXPECT_FALSE(Overlap(HotSpot(Get("drain_but"), 580, 55), HotSpot(Get("move_but"), 580, 90)));
    // Candles at home, 60 px apart.
    EXPECT_FALSE(Overlap(HotSpot(Get("can0"), 20, 300), HotSpot(Get("can1"), 80, 300)));
}

TEST_F(GeneratedArt, WaterColumnsFitInsideTheirBeakers) {
    // The scenes draw the water of a full beaker from x 400 to 465, y 90 to 190 (800 ml) and
    // from x 475 to 525, y 112 to 188 (500 ml) with the balance level.
    const Box b800 = HotSpot(Get("bika_800ml"), 430, 140);
    const Box b500 = HotSpot(Get("bika_500ml"), 500, 151);
    EXPECT_LE(b800.left, 400);
    EXPECT_GE(b800.right, 465);
    EXPECT_LE(b800.top, 90);
    EXPECT_GE(b800.bottom, 190);
    EXPECT_LE(b500.left, 475);
    EXPECT_GE(b500.right, 525);
    EXPECT_LE(b500.top, 112);
    EXPECT_GE(b500.bottom, 188);
}

TEST_F(GeneratedArt, TheFloorBoardHidesTheKeyUnderIt) {
    // Floor 2 draws its key and then the loose board over it, both centred on (50, 200), until
    // the board is torn up: no pixel of the key may show past the board or through it.
    const Picture &key = Get("key");
    const Picture &board = Get("yuka");
    ASSERT_GT(key.width, 0);
    ASSERT_GT(board.width, 0);
    const int left = board.FrameWidth() / 2 - key.FrameWidth() / 2;
    const int top = board.FrameHeight() / 2 - key.FrameHeight() / 2;
    int showing = 0;
    for (int y = 0; y < key.FrameHeight(); ++y) {
        for (int x = 0; x < key.FrameWidth(); ++x) {
            if (key.FramePixel(0, x, y)[3] == 0) {
                continue;
            }
            const int bx = left + x, by = top + y;
            const bool inside =
                bx >= 0 && by >= 0 && bx < board.FrameWidth() && by < board.FrameHeight();
            if (!inside || board.FramePixel(0, bx, by)[3] < 255) {
                ++showing;
            }
        }
    }
    EXPECT_EQ(showing, 0) << "pixels of the key show around or through the floor board";
}

TEST_F(GeneratedArt, CandlesShareABaseLineAndGrowWithWeight) {
    const int weights[9] = {800, 200, 600, 500, 700, 300, 400, 400, 100};
    int top[9];
    for (int i = 0; i < 9; ++i) {
        const Picture &candle = Get("can" + std::to_string(i));
        ASSERT_EQ(candle.height, Get("can0").height) << "candle " << i;
        const auto [first, last] = candle.VisibleRows(0);
        EXPECT_GE(last, candle.height - 2) << "candle " << i << " does not stand on its base line";
        top[i] = first;
    }
    for (int a = 0; a < 9; ++a) {
        for (int b = 0; b < 9; ++b) {
            if (weights[a] > weights[b]) {
                EXPECT_LT(top[a], top[b]) << "candle " << a << " should stand taller than " << b;
            }
            if (weights[a] == weights[b]) {
                EXPECT_EQ(top[a], top[b]) << "candles " << a << " and " << b;
            }
        }
    }
}

TEST_F(GeneratedArt, OverlaysAreTranslucentAndTheLampLitOneLighter) {
    const Picture &dark = Get("shadow");
    const Picture &lit = Get("shadow2");
    for (const Picture *overlay : {&dark, &lit}) {
        ASSERT_GT(overlay->width, 0);
        EXPECT_GT(overlay->MeanAlpha(), 20.0);
        EXPECT_LT(overlay->MeanAlpha(), 250.0);
    }
    EXPECT_GT(dark.MeanAlpha(), lit.MeanAlpha() + 30.0);
}

TEST_F(GeneratedArt, ObjectsHaveTransparentCorners) {
    for (const char *name :
         {"door",    "desk", "key",        "message",    "glass",          "chest",
          "planter", "gas",  "breaker",    "lamp",       "Chandelier",     "chandelier2_000",
          "balance", "zou",  "bika_800ml", "bika_500ml", "can0",           "silver_dish",
          "awa",     "icon", "mouse",      "switch",     "staffroll_word", "chan_sara0"}) {
        const Picture &picture = Get(name);
        ASSERT_GT(picture.width, 0) << name;
        for (int f = 0; f < picture.Frames(); ++f) {
            const int w = picture.FrameWidth() - 1, h = picture.FrameHeight() - 1;
            EXPECT_EQ(picture.FramePixel(f, 0, 0)[3], 0) << name << " frame " << f;
            EXPECT_EQ(picture.FramePixel(f, w, 0)[3], 0) << name << " frame " << f;
            EXPECT_EQ(picture.FramePixel(f, 0, h)[3], 0) << name << " frame " << f;
            EXPECT_EQ(picture.FramePixel(f, w, h)[3], 0) << name << " frame " << f;
        }
    }
}

TEST_F(GeneratedArt, FramesOfAnimatedPicturesDiffer) {
    // A frame that repeats another would hide a state change (a crack, a powered panel, one
    // question's four choices).
    auto sameFrames = [](const Picture &a, int fa, const Picture &b, int fb) {
        for (int y = 0; y < a.FrameHeight(); ++y)
            for (int x = 0; x < a.FrameWidth(); ++x)
                if (!std::equal(a.FramePixel(fa, x, y), a.FramePixel(fa, x, y) + 4,
                                b.FramePixel(fb, x, y)))
                    return false;
        return true;
    };
    for (const char *name :
         {"wall", "floor", "glass0", "glass", "mouse", "icon", "lamp", "zou", "panel"}) {
        const Picture &picture = Get(name);
        for (int a = 0; a < picture.Frames(); ++a)
            for (int b = a + 1; b < picture.Frames(); ++b)
                EXPECT_FALSE(sameFrames(picture, a, picture, b))
                    << name << " frames " << a << ", " << b;
    }
    for (int q = 0; q < 5; ++q)
        for (int a = 1; a <= 4; ++a)
            for (int b = a + 1; b <= 4; ++b)
                EXPECT_FALSE(sameFrames(Get("answer" + std::to_string(a)), q,
                                        Get("answer" + std::to_string(b)), q))
                    << "question " << q << ": answers " << a << " and " << b;
}

TEST_F(GeneratedArt, ChandelierPlatesLieUnderTheirClickSpots) {
    // The plate spots are never drawn: the close-up's background shows the brass plates, and a
    // candle set on a plate (half size, its foot 15 px under the spot's centre) must stand on
    // one. Brass is warm; the backdrop around it is a cold grey-blue.
    const int spots[5][2] = {{319, 246}, {454, 166}, {390, 113}, {243, 126}, {196, 187}};
    const Picture &back = Get("chan_back");
    ASSERT_EQ(back.width, 640);
    for (const auto &spot : spots) {
        for (int dx : {-16, 0, 16}) {
            const Uint8 *p = back.Pixel(spot[0] + dx, spot[1] + 15);
            EXPECT_EQ(p[3], 255) << spot[0] << "," << spot[1];
            EXPECT_GT(p[0], p[2] + 40)
                << "no brass plate at " << spot[0] + dx << "," << spot[1] + 15;
        }
    }
    for (const Picture *spot : {&Get("chan_sara0"), &Get("chan_sara4")})
        EXPECT_EQ(spot->MeanAlpha(), 0.0);
}

} // namespace
} // namespace mirelock::test
