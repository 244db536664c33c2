#include "platform/sdl/SdlInput.h"

#include "platform/Platform.h"
#include "platform/sdl/KeyMap.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/QuitSignals.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace mirelock {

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
    case SDL_KEYDOWN: {
        const SDL_Scancode key = event.key.keysym.scancode;
        if (key >= 0 && key < SDL_NUM_SCANCODES) {
            tappedKeys[key] = 1; // likewise for a key tapped within one frame
        }
        const bool enter = key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER;
        if (!event.key.repeat &&
            (key == SDL_SCANCODE_F11 || (enter && (event.key.keysym.mod & KMOD_ALT)))) {
            window.ToggleFullscreen();
        }
        break;
    }
    default:
        window.HandleEvent(event);
        break;
    }
}

bool SdlInput::PumpMessages() {
    // A quit signal ends the game the way closing its window does.
    closed = closed || QuitSignals::Requested();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        HandleEvent(event);
    }
    return closed;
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
    return mask;
}

void SdlInput::PointerPosition(int &x, int &y) {
    int windowX = 0;
    int windowY = 0;
    SDL_GetMouseState(&windowX, &windowY);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window.Window(), &width, &height); // the same units as the mouse position
    Letterbox::ToSurface(Letterbox::Fit(width, height), windowX, windowY, x, y);
}

} // namespace mirelock
