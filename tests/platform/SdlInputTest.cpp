// Play without a mouse: the keys that stand in for the wheel, M to mute, a game controller
// (SDL's virtual joystick) for the pointer, the buttons, the wheel and the screenshot, and the
// game held while its window is minimised. The pointer's feel is pure arithmetic, tested first.

#include "platform/Platform.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/sdl/PadPointer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

namespace mirelock {
namespace {

TEST(PadPointerTest, StickSpeedGrowsWithThePushAndStaysInThePicture) {
    PadPointer pointer;
    pointer.Place(100, 100);
    EXPECT_FALSE(pointer.Step(PadPointer::kDeadZone - 1, -PadPointer::kDeadZone + 1, 0, 0));
    EXPECT_EQ(pointer.X(), 100); // a resting stick does not drift

    pointer.Step(32767, 0, 0, 0);
    EXPECT_EQ(pointer.X(), 100 + static_cast<int>(PadPointer::kStickSpeed));
    EXPECT_EQ(pointer.Y(), 100);

    // A half push moves much less than half as far: fine placing near the centre.
    PadPointer gentle;
    gentle.Place(100, 100);
    for (int i = 0; i < 10; ++i) {
        gentle.Step(0, (32767 + PadPointer::kDeadZone) / 2, 0, 0);
    }
    EXPECT_GT(gentle.Y(), 100);
    EXPECT_LT(gentle.Y(), 100 + 10 * PadPointer::kStickSpeed / 2);

    // Pushed into a corner for long, the pointer stops at the picture's last pixel.
    for (int i = 0; i < 200; ++i) {
        pointer.Step(32767, 32767, 1, 1);
    }
    EXPECT_EQ(pointer.X(), 639);
    EXPECT_EQ(pointer.Y(), 479);
    for (int i = 0; i < 200; ++i) {
        pointer.Step(-32768, -32768, 0, 0);
    }
    EXPECT_EQ(pointer.X(), 0);
    EXPECT_EQ(pointer.Y(), 0);
    pointer.Place(-50, 9999); // a mouse outside the picture is brought inside
    EXPECT_EQ(pointer.X(), 0);
    EXPECT_EQ(pointer.Y(), 479);
}

TEST(PadPointerTest, DpadStartsSlowAndSpeedsUpWhileHeld) {
    PadPointer pointer;
    pointer.Place(300, 200);
    pointer.Step(0, 0, 1, 0);
    EXPECT_EQ(pointer.X(), 301); // one pixel: a tap places exactly
    int last = pointer.X();
    int lastStep = 1;
    for (int i = 0; i < 40; ++i) {
        pointer.Step(0, 0, 1, 0);
        EXPECT_GE(pointer.X() - last, lastStep - 1); // never slows down (rounding aside)
        lastStep = pointer.X() - last;
        last = pointer.X();
    }
    EXPECT_EQ(lastStep, static_cast<int>(PadPointer::kPadTopSpeed));
    pointer.Step(0, 0, 0, 0); // let go: the next press starts slowly again
    pointer.Step(0, 0, 0, -1);
    EXPECT_EQ(pointer.Y(), 199);
}

// The real backend on the offscreen driver, with the options a run would get from its settings.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The offscreen window never has the focus, and SDL ignores controllers of an
        // unfocused game unless told otherwise.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        platform = std::make_unique<LinuxPlatform>(FramePacing::Unpaced, Redraw::Everything);
        ASSERT_EQ(platform->Start({.muted = true,
                                   .mutedChanged = [this](bool muted) { told.push_back(muted); }}),
                  0)
            << SDL_GetError();
        ASSERT_FALSE(platform->PumpMessages());
        platform->ConsumeWheel();
    }
    void TearDown() override { platform->Shutdown(); }

    static void PushKey(SDL_Scancode key, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = key;
        event.key.repeat = repeat ? 1 : 0;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        event.type = SDL_KEYUP;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    static void PushWindowEvent(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    std::unique_ptr<LinuxPlatform> platform;
    std::vector<bool> told;
};

TEST_F(SdlInputTest, ArrowAndPageKeysTurnTheWheelOneNotchEach) {
    struct Case {
        SDL_Scancode key;
        int notches;
    };
    for (const Case &c : {Case{SDL_SCANCODE_UP, 1}, Case{SDL_SCANCODE_PAGEUP, 1},
                          Case{SDL_SCANCODE_DOWN, -1}, Case{SDL_SCANCODE_PAGEDOWN, -1}}) {
        PushKey(c.key);
        ASSERT_FALSE(platform->PumpMessages());
        EXPECT_EQ(platform->ConsumeWheel(), c.notches) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(platform->ConsumeWheel(), 0);
    }
    // Several presses in one frame add up, as wheel notches do; a held key repeats.
    PushKey(SDL_SCANCODE_DOWN);
    PushKey(SDL_SCANCODE_DOWN, true);
    PushKey(SDL_SCANCODE_UP);
    PushKey(SDL_SCANCODE_DOWN);
    ASSERT_FALSE(platform->PumpMessages());
    EXPECT_EQ(platform->ConsumeWheel(), -2);
}

TEST_F(SdlInputTest, MTogglesMuteAndTellsWhoRemembersIt) {
    PushKey(SDL_SCANCODE_M); // started muted, as the settings asked
    ASSERT_FALSE(platform->PumpMessages());
    PushKey(SDL_SCANCODE_M);
    PushKey(SDL_SCANCODE_M, true); // a held key does not flicker the sound
    ASSERT_FALSE(platform->PumpMessages());
    EXPECT_EQ(told, (std::vector<bool>{false, true}));
    unsigned char keys[256];
    platform->ReadKeys(keys);
    EXPECT_EQ(keys[0x19], 0); // no screenshot, no other key
    EXPECT_EQ(platform->ConsumeWheel(), 0);
}

TEST_F(SdlInputTest, MinimisedWindowHoldsTheFrameUntilRestored) {
    // Focus loss alone keeps the game going.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Uint64 start = SDL_GetTicks64();
    ASSERT_FALSE(platform->PumpMessages());
    EXPECT_LT(SDL_GetTicks64() - start, 150u);

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    std::thread restorer([] {
        SDL_Delay(300);
        PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    });
    start = SDL_GetTicks64();
    const bool closed = platform->PumpMessages();
    const Uint64 held = SDL_GetTicks64() - start;
    restorer.join();
    EXPECT_FALSE(closed);
    EXPECT_GE(held, 250u);
}

// A virtual controller with every button and axis of SDL's standard layout.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index >= 0) {
            joystick = SDL_JoystickOpen(index);
        }
    }
    ~VirtualPad() { Unplug(); }
    void Unplug() {
        if (joystick) {
            SDL_JoystickClose(joystick);
            joystick = nullptr;
            SDL_JoystickDetachVirtual(index);
        }
    }
    bool Ready() const { return joystick != nullptr; }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, int value) {
        SDL_JoystickSetVirtualAxis(joystick, axis, static_cast<Sint16>(value));
    }

private:
    int index = -1;
    SDL_Joystick *joystick = nullptr;
};

TEST_F(SdlInputTest, ControllerPointsClicksTurnsTheWheelAndTakesScreenshots) {
    VirtualPad pad;
    ASSERT_TRUE(pad.Ready()) << SDL_GetError();
    ASSERT_FALSE(platform->PumpMessages()); // plugged in while playing

    int x0 = 0, y0 = 0;
    platform->PointerPosition(x0, y0);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    for (int i = 0; i < 5; ++i) {
        ASSERT_FALSE(platform->PumpMessages());
    }
    int x = 0, y = 0;
    platform->PointerPosition(x, y);
    EXPECT_GT(x, std::max(x0, 0));
    EXPECT_LE(x, 639);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    ASSERT_FALSE(platform->PumpMessages());
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    int x2 = 0, y2 = 0;
    platform->PointerPosition(x2, y2);
    EXPECT_EQ(x2, x);
    EXPECT_EQ(y2, std::clamp(y, 0, 479) + 1);

    platform->MouseButtons();
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_FALSE(platform->PumpMessages());
    EXPECT_EQ(platform->MouseButtons(), kMouseLeft);
    pad.Button(SDL_CONTROLLER_BUTTON_A, false);
    pad.Button(SDL_CONTROLLER_BUTTON_B, true);
    ASSERT_FALSE(platform->PumpMessages());
    EXPECT_EQ(platform->MouseButtons(), kMouseRight);
    pad.Button(SDL_CONTROLLER_BUTTON_B, false);
    ASSERT_FALSE(platform->PumpMessages());
    EXPECT_EQ(platform->MouseButtons(), 0);

    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    ASSERT_FALSE(platform->PumpMessages());
    EXPECT_EQ(platform->ConsumeWheel(), 1);
    pad.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false);
    pad.Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
    ASSERT_FALSE(platform->PumpMessages());
    EXPECT_EQ(platform->ConsumeWheel(), -1);
    pad.Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, false);

    unsigned char keys[256];
    platform->ReadKeys(keys);
    pad.Button(SDL_CONTROLLER_BUTTON_START, true);
    ASSERT_FALSE(platform->PumpMessages());
    platform->ReadKeys(keys);
    EXPECT_EQ(keys[0x19], 1); // read as P
    ASSERT_FALSE(platform->PumpMessages());
    platform->ReadKeys(keys);
    EXPECT_EQ(keys[0x19], 0); // once per press, however long it is held
    pad.Button(SDL_CONTROLLER_BUTTON_START, false);

    // Unplugged while a button is held: nothing stays pressed, nothing crashes; plugged again,
    // it works again.
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    ASSERT_FALSE(platform->PumpMessages());
    pad.Unplug();
    ASSERT_FALSE(platform->PumpMessages());
    platform->MouseButtons();
    EXPECT_EQ(platform->MouseButtons(), 0);
    VirtualPad again;
    ASSERT_TRUE(again.Ready());
    ASSERT_FALSE(platform->PumpMessages());
    again.Button(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true);
    ASSERT_FALSE(platform->PumpMessages());
    EXPECT_EQ(platform->ConsumeWheel(), 1);
}

} // namespace
} // namespace mirelock
