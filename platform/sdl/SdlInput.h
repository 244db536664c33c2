#pragma once

// The player's input from SDL's events: the message pump (window closed or a quit signal, the
// window's own events passed to SdlWindow, Alt+Enter and F11 for full screen, M to mute), the
// keyboard by the game's scan codes, the mouse buttons, the wheel in whole notches and the
// pointer in picture pixels. A press shorter than a frame (down and up between two reads) still
// counts once.
//
// Players without a mouse wheel turn the skill wheel with Up / Page Up (one notch away) and
// Down / Page Down (one notch towards): each press is one notch through the same accumulator,
// so the game's rules for the wheel hold for them unchanged. Game controllers, plugged in
// before or while playing, stand in for the mouse: the left stick and the d-pad move the
// pointer, A and B are the left and right buttons, the shoulder buttons turn the skill wheel
// and Start takes a screenshot as P does.
//
// While the window is minimised PumpMessages does not return: it sleeps waiting for events
// (the game's frames and its sound stand still) until the window is restored or closed.

#include "platform/InputPart.h"
#include "platform/sdl/PadPointer.h"
#include "platform/sdl/WheelAccumulator.h"

#include <functional>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace mirelock {

class SdlWindow;

class SdlInput final : public InputPart {
public:
    // What the input tells the rest of the backend; an empty hook is not called.
    struct Hooks {
        std::function<void()> muteToggled;       // M was pressed
        std::function<void()> lookToggled;       // C was pressed
        std::function<void(bool paused)> paused; // the window was minimised / restored
    };

    explicit SdlInput(SdlWindow &window, Hooks hooks = {});
    ~SdlInput() override;
    SdlInput(const SdlInput &) = delete;
    SdlInput &operator=(const SdlInput &) = delete;

    bool PumpMessages() override;
    void ReadKeys(unsigned char keys[256]) override;
    int MouseButtons() override;
    int ConsumeWheel() override { return wheel.Consume(); }
    void PointerPosition(int &x, int &y) override;

    // Controllers open now.
    int Controllers() const { return static_cast<int>(controllers.size()); }

private:
    void HandleEvent(const SDL_Event &event);
    void HandleKey(const SDL_Event &event);
    void HandleControllerButton(int button);
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);
    void MovePadPointer();
    void MousePicturePosition(int &x, int &y) const;
    void ToPicture(int windowX, int windowY, int &x, int &y) const;
    // Sleeps on the event queue while the window is minimised.
    void WaitWhileMinimised();

    SdlWindow &window;
    Hooks hooks;
    WheelAccumulator wheel;
    bool closed = false;
    bool minimised = false;
    // An odd number of F11 / Alt+Enter presses came since the last frame.
    bool switchPending = false;
    // Presses seen as events since the last read, so that a tap within one frame is not lost.
    int tappedButtons = 0;
    unsigned char tappedKeys[512] = {};

    std::vector<_SDL_GameController *> controllers;
    PadPointer padPointer;
    // The controller moved the pointer last; a real mouse movement hands it back to the mouse.
    bool padPointing = false;
};

} // namespace mirelock
