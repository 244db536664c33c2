#include "platform/sdl/SdlInput.h"

#include "platform/Platform.h"
#include "platform/QuitRequest.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace mirelock {

namespace {
// How long a sleep on the event queue lasts while minimised before a quit signal is looked at.
constexpr int kMinimisedWaitMs = 100;
} // namespace

SdlInput::SdlInput(SdlWindow &window, Hooks hooks) : window(window), hooks(std::move(hooks)) {
    // Controllers already plugged in announce themselves as added events at the first pump.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlInput::~SdlInput() {
    for (SDL_GameController *controller : controllers) {
        SDL_GameControllerClose(controller);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlInput::HandleKey(const SDL_Event &event) {
    const SDL_Scancode key = event.key.keysym.scancode;
    if (key >= 0 && key < SDL_NUM_SCANCODES) {
        tappedKeys[key] = 1; // likewise for a key tapped within one frame
    }
    // The skill wheel without a mouse wheel: one notch per press; a held key repeats as a
    // wheel turned on would, and the game drops the notches that come during a turn.
    if (key == SDL_SCANCODE_UP || key == SDL_SCANCODE_PAGEUP) {
        wheel.Add(1.0);
    } else if (key == SDL_SCANCODE_DOWN || key == SDL_SCANCODE_PAGEDOWN) {
        wheel.Add(-1.0);
    }
    if (event.key.repeat) {
        return;
    }
    const bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
    if (key == SDL_SCANCODE_F11 || (enter && (event.key.keysym.mod & KMOD_ALT))) {
        switchPending = !switchPending; // carried out once the queue is read: see PumpMessages
    } else if (key == SDL_SCANCODE_M && hooks.muteToggled) {
        hooks.muteToggled();
    } else if (key == SDL_SCANCODE_C && hooks.lookToggled) {
        hooks.lookToggled();
    }
}

void SdlInput::HandleControllerButton(int button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        tappedButtons |= kMouseLeft;
        break;
    case SDL_CONTROLLER_BUTTON_B:
        tappedButtons |= kMouseRight;
        break;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        wheel.Add(-1.0);
        break;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        wheel.Add(1.0);
        break;
    case SDL_CONTROLLER_BUTTON_START:
        tappedKeys[SDL_SCANCODE_P] = 1; // read by the game exactly as a tap of P
        break;
    default:
        break;
    }
}

void SdlInput::OpenController(int deviceIndex) {
    SDL_GameController *controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        return;
    }
    if (std::find(controllers.begin(), controllers.end(), controller) != controllers.end()) {
        SDL_GameControllerClose(controller); // already open: SDL counted a second reference
        return;
    }
    controllers.push_back(controller);
}

void SdlInput::CloseController(int instanceId) {
    auto unplugged = std::find_if(controllers.begin(), controllers.end(), [&](auto *controller) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == instanceId;
    });
    if (unplugged != controllers.end()) {
        SDL_GameControllerClose(*unplugged);
        controllers.erase(unplugged);
    }
}

void SdlInput::HandleEvent(const SDL_Event &event) {
    switch (event.type) {
    case SDL_QUIT:
        closed = true;
        break;
    case SDL_MOUSEWHEEL: {
        double notches = event.wheel.preciseY;
        if (notches == 0.0) {
            notches = event.wheel.y;
        }
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            notches = -notches;
        }
        wheel.Add(notches);
        break;
    }
    case SDL_MOUSEMOTION:
        if (padPointing) {
            // The warp that shows the controller's pointer comes back as a motion to where the
            // pointer already is; only a real movement of the mouse takes the pointer back.
            int x = 0;
            int y = 0;
            ToPicture(event.motion.x, event.motion.y, x, y);
            padPointing = std::abs(x - padPointer.X()) <= 1 && std::abs(y - padPointer.Y()) <= 1;
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
        // A tap shorter than a frame goes down and up between two reads of the buttons: keep
        // it for the next read so that it still counts as a click.
        if (event.button.button == SDL_BUTTON_LEFT) {
            tappedButtons |= kMouseLeft;
        } else if (event.button.button == SDL_BUTTON_RIGHT) {
            tappedButtons |= kMouseRight;
        } else if (event.button.button == SDL_BUTTON_MIDDLE) {
            tappedButtons |= kMouseMiddle;
        }
        break;
    case SDL_KEYDOWN:
        HandleKey(event);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        OpenController(event.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(event.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        HandleControllerButton(event.cbutton.button);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
            minimised = true;
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
            minimised = false;
        }
        window.HandleEvent(event);
        break;
    default:
        window.HandleEvent(event);
        break;
    }
}

void SdlInput::WaitWhileMinimised() {
    if (!minimised || closed) {
        return;
    }
    // Nothing to show and nothing to hear: the game stands still on this frame. Focus loss
    // alone never gets here, only a window the player cannot see.
    if (hooks.paused) {
        hooks.paused(true);
    }
    while (minimised && !closed) {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kMinimisedWaitMs)) {
            HandleEvent(event);
        }
        closed = closed || QuitRequest::Asked();
    }
    if (hooks.paused) {
        hooks.paused(false);
    }
}

bool SdlInput::PumpMessages() {
    // A quit signal ends the game the way closing its window does.
    closed = closed || QuitRequest::Asked();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
    // Switches between window and full screen queued since the last frame are carried out as
    // one: each may wait on the window manager for a moment, and a burst of presses must
    // neither flicker the screen nor hold up a quit that came with them.
    closed = closed || QuitRequest::Asked();
    if (switchPending && !closed) {
        window.ToggleFullscreen();
    }
    switchPending = false;
    WaitWhileMinimised();
    if (!closed) {
        MovePadPointer(); // once per frame: the pump runs once between two frames
    }
    return closed;
}

void SdlInput::MovePadPointer() {
    int stickX = 0;
    int stickY = 0;
    int padX = 0;
    int padY = 0;
    for (SDL_GameController *controller : controllers) {
        const int x = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
        const int y = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
        if (std::abs(x) + std::abs(y) > std::abs(stickX) + std::abs(stickY)) {
            stickX = x; // the controller pushed furthest leads
            stickY = y;
        }
        padX += SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_RIGHT) -
                SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        padY += SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_DOWN) -
                SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_DPAD_UP);
    }
    if (!padPointing) {
        int x = 0;
        int y = 0;
        MousePicturePosition(x, y);
        padPointer.Place(x, y); // the controller takes over from wherever the mouse left it
    }
    if (!padPointer.Step(stickX, stickY, padX, padY)) {
        return;
    }
    padPointing = true;
    // Show the system pointer where the controller put it.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.Window(), &width, &height);
    const ScreenRect area = Letterbox::Fit(width, height);
    if (area.w > 0 && area.h > 0) {
        SDL_WarpMouseInWindow(
            window.Window(), area.x + (2 * padPointer.X() + 1) * area.w / (2 * Letterbox::kWidth),
            area.y + (2 * padPointer.Y() + 1) * area.h / (2 * Letterbox::kHeight));
    }
}

void SdlInput::ReadKeys(unsigned char keys[256]) {
    int count = 0;
    const Uint8 *state = SDL_GetKeyboardState(&count);
    count = std::min(count, static_cast<int>(SDL_NUM_SCANCODES));
    Uint8 seen[SDL_NUM_SCANCODES];
    for (int i = 0; i < count; ++i) {
        seen[i] = state[i] | tappedKeys[i];
    }
    std::memset(tappedKeys, 0, sizeof tappedKeys);
    KeyMap::Translate(seen, count, keys);
}

int SdlInput::MouseButtons() {
    const Uint32 buttons = SDL_GetMouseState(nullptr, nullptr);
    int mask = tappedButtons;
    tappedButtons = 0;
    mask |= (buttons & SDL_BUTTON(SDL_BUTTON_LEFT)) ? kMouseLeft : 0;
    mask |= (buttons & SDL_BUTTON(SDL_BUTTON_RIGHT)) ? kMouseRight : 0;
    mask |= (buttons & SDL_BUTTON(SDL_BUTTON_MIDDLE)) ? kMouseMiddle : 0;
    for (SDL_GameController *controller : controllers) {
        mask |= SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_A) ? kMouseLeft : 0;
        mask |= SDL_GameControllerGetButton(controller, SDL_CONTROLLER_BUTTON_B) ? kMouseRight : 0;
    }
    return mask;
}

void SdlInput::MousePicturePosition(int &x, int &y) const {
    int windowX = 0;
    int windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    ToPicture(windowX, windowY, x, y);
}

void SdlInput::ToPicture(int windowX, int windowY, int &x, int &y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.Window(), &width, &height); // the same units as the mouse position
    Letterbox::ToSurface(Letterbox::Fit(width, height), windowX, windowY, x, y);
}

void SdlInput::PointerPosition(int &x, int &y) {
    if (padPointing) {
        x = padPointer.X();
        y = padPointer.Y();
        return;
    }
    MousePicturePosition(x, y);
}

} // namespace mirelock
