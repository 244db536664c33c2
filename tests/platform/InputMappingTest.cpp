// The pure arithmetic behind the real backend's input: SDL keys to the game's scan codes, wheel
// fractions to whole notches, window positions to picture pixels.

#include "platform/sdl/KeyMap.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/WheelAccumulator.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace mirelock {
namespace {

TEST(KeyMapTest, NamedKeysGetTheGameCodes) {
    struct Case {
        SDL_Scancode key;
        int code;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},
        {SDL_SCANCODE_P, 25},
        {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_RSHIFT, 54},
        {SDL_SCANCODE_RCTRL, 157},
        {SDL_SCANCODE_RALT, 184},
        {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_PAGEDOWN, 209},
        {SDL_SCANCODE_DELETE, 211},
        {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_1, 2},
        {SDL_SCANCODE_F11, 87},
        {SDL_SCANCODE_KP_0, 82},
        {SDL_SCANCODE_KP_DIVIDE, 181},
        {SDL_SCANCODE_LGUI, 219},
        {SDL_SCANCODE_INTERNATIONAL3, 125}, // YEN
        {SDL_SCANCODE_INTERNATIONAL4, 121}, // CONVERT
        {SDL_SCANCODE_INTERNATIONAL5, 123}, // NOCONVERT
        {SDL_SCANCODE_INTERNATIONAL2, 112}, // KANA
        {SDL_SCANCODE_PRINTSCREEN, 183},    // SYSRQ
        {SDL_SCANCODE_PAUSE, 197},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KeyMap::DirectInputCode(c.key), c.code) << SDL_GetScancodeName(c.key);
    }
    EXPECT_EQ(KeyMap::DirectInputCode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(KeyMap::DirectInputCode(static_cast<SDL_Scancode>(-5)), 0);
    EXPECT_EQ(KeyMap::DirectInputCode(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)), 0);
}

TEST(KeyMapTest, TranslateSetsExactlyTheHeldKeys) {
    Uint8 state[SDL_NUM_SCANCODES] = {};
    state[SDL_SCANCODE_P] = 1;
    state[SDL_SCANCODE_LEFT] = 1;
    state[SDL_SCANCODE_UNKNOWN] = 1; // no code: must not light up code 0
    unsigned char keys[256];
    std::fill(keys, keys + 256, 7); // stale bytes must be cleared
    KeyMap::Translate(state, SDL_NUM_SCANCODES, keys);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(keys[i], (i == 25 || i == 203) ? 1 : 0) << "code " << i;
    }
}

TEST(WheelAccumulatorTest, FractionsAddUpAndTheRemainderStays) {
    WheelAccumulator wheel;
    wheel.Add(0.5);
    EXPECT_EQ(wheel.Consume(), 0);
    wheel.Add(0.5);
    EXPECT_EQ(wheel.Consume(), 1);
    EXPECT_EQ(wheel.Consume(), 0);

    wheel.Add(2.75);
    EXPECT_EQ(wheel.Consume(), 2);
    wheel.Add(-1.0); // 0.75 - 1 = -0.25: rounds towards zero
    EXPECT_EQ(wheel.Consume(), 0);
    wheel.Add(-0.75);
    EXPECT_EQ(wheel.Consume(), -1);

    for (int i = 0; i < 10; ++i) {
        wheel.Add(0.1); // ten tenths are one notch even though they sum to 0.9999...
    }
    EXPECT_EQ(wheel.Consume(), 1);
    EXPECT_EQ(wheel.Consume(), 0);
}

TEST(WheelAccumulatorTest, AbsurdInputStaysBounded) {
    WheelAccumulator wheel;
    wheel.Add(std::numeric_limits<double>::quiet_NaN());
    wheel.Add(std::numeric_limits<double>::infinity());
    EXPECT_EQ(wheel.Consume(), 0);
    for (int i = 0; i < 100; ++i) {
        wheel.Add(1.0e300);
    }
    const int notches = wheel.Consume();
    EXPECT_GT(notches, 0);
    EXPECT_LE(notches, 1000000);
}

TEST(LetterboxTest, FitKeepsTheShapeAndCentres) {
    struct Case {
        int w, h;
        ScreenRect expected;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},
        {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {240, 0, 1440, 1080}}, // wide: bars left and right
        {800, 1000, {0, 200, 800, 600}},    // tall: bars above and below
        {641, 480, {0, 0, 640, 480}},       // one spare column: the picture stays whole
        {0, 0, {0, 0, 0, 0}},               // minimised
        {-3, 100, {0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        const ScreenRect r = Letterbox::Fit(c.w, c.h);
        EXPECT_EQ(std::make_tuple(r.x, r.y, r.w, r.h),
                  std::make_tuple(c.expected.x, c.expected.y, c.expected.w, c.expected.h))
            << c.w << "x" << c.h;
    }
}

TEST(LetterboxTest, PointerMapsBackToPicturePixels) {
    struct Case {
        int windowW, windowH; // the picture fitted into a window of this size
        int outX, outY;       // the pointer in the window
        int x, y;             // the picture pixel under it
    };
    const Case cases[] = {
        {640, 480, 123, 456, 123, 456},
        {1280, 960, 1279, 959, 639, 479},
        {1280, 960, 2, 3, 1, 1},
        // Full HD: the picture is 1440 wide from x 240, 2.25 window pixels per picture pixel.
        {1920, 1080, 240, 0, 0, 0},
        {1920, 1080, 1679, 1079, 639, 479},
        {1920, 1080, 960, 540, 320, 240},
        {0, 0, 17, 18, 17, 18}, // minimised: no division by zero
    };
    for (const Case &c : cases) {
        int x = 0, y = 0;
        Letterbox::ToSurface(Letterbox::Fit(c.windowW, c.windowH), c.outX, c.outY, x, y);
        EXPECT_EQ(std::make_tuple(x, y), std::make_tuple(c.x, c.y))
            << "(" << c.outX << ", " << c.outY << ") in " << c.windowW << "x" << c.windowH;
    }

    // In the black bars the pointer lies outside the picture.
    const ScreenRect wide = Letterbox::Fit(1920, 1080);
    int x = 0, y = 0;
    Letterbox::ToSurface(wide, 10, 540, x, y);
    EXPECT_LT(x, 0);
    Letterbox::ToSurface(wide, 1900, 540, x, y);
    EXPECT_GT(x, 639);
}

TEST(LetterboxTest, WholeMultiplesAreTold) {
    EXPECT_TRUE(Letterbox::IsWholeMultiple(ScreenRect{0, 0, 1280, 960}));
    EXPECT_FALSE(Letterbox::IsWholeMultiple(ScreenRect{240, 0, 1440, 1080}));
    EXPECT_FALSE(Letterbox::IsWholeMultiple(ScreenRect{}));
}

} // namespace
} // namespace mirelock
