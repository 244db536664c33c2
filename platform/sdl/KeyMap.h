#pragma once

// The game reads the keyboard by DirectInput scan codes (extended keys carry +128), the numbers
// its key-name table is written in. SDL names keys by their USB position instead; this table
// turns one into the other, key for key, so that "P" is the P key on every keyboard layout.

#include <SDL.h>

namespace mirelock {

class KeyMap {
public:
    // The game's code of a physical key, or 0 when the game's code space has no number for it.
    static int DirectInputCode(SDL_Scancode scancode);

    // keys[i] = 1 exactly when a key with code i is down in SDL's keyboard state array (which
    // has count entries); every other byte of keys becomes 0.
    static void Translate(const Uint8 *state, int count, unsigned char keys[256]);
};

} // namespace mirelock
