/*
 * Turns SDL's physical-key numbers into the game's key codes through one lookup array built from
 * kPairs on first use. DirectInputCode looks up a single key. Translate turns SDL's whole keyboard
 * state into a 256-byte down/up array indexed by game code. Both read the same array through
 * Table(). Keys without a pair map to 0, which both callers treat as "no key".
 */
#include "platform/sdl/KeyMap.h"

#include <array>

namespace mirelock {

namespace {

// One row of the table. The code fits in a byte, so it can index Translate's 256-entry keys array
// directly.
struct Pair {
    SDL_Scancode scancode;
    unsigned char code;
};

// Physical key -> scan code. The Japanese keys follow the 106/109 keyboard: the Hankaku/Zenkaku
// key is the game's "KANJI", Henkan "CONVERT", Muhenkan "NOCONVERT", Katakana/Hiragana "KANA".
constexpr Pair kPairs[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_NONUSHASH, 43}, // the same key position on ISO boards
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_F13, 100},
    {SDL_SCANCODE_F14, 101},
    {SDL_SCANCODE_F15, 102},
    {SDL_SCANCODE_INTERNATIONAL2, 112}, // Katakana/Hiragana
    {SDL_SCANCODE_INTERNATIONAL1, 115}, // the Ro key left of right shift
    {SDL_SCANCODE_INTERNATIONAL4, 121}, // Henkan
    {SDL_SCANCODE_INTERNATIONAL5, 123}, // Muhenkan
    {SDL_SCANCODE_INTERNATIONAL3, 125}, // Yen
    {SDL_SCANCODE_KP_EQUALS, 141},
    {SDL_SCANCODE_AUDIOPREV, 144},
    {SDL_SCANCODE_LANG5, 148}, // Hankaku/Zenkaku
    {SDL_SCANCODE_AUDIONEXT, 153},
    {SDL_SCANCODE_KP_ENTER, 156},
    {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_AUDIOMUTE, 160},
    {SDL_SCANCODE_CALCULATOR, 161},
    {SDL_SCANCODE_AUDIOPLAY, 162},
    {SDL_SCANCODE_AUDIOSTOP, 164},
    {SDL_SCANCODE_VOLUMEDOWN, 174},
    {SDL_SCANCODE_VOLUMEUP, 176},
    {SDL_SCANCODE_AC_HOME, 178},
    {SDL_SCANCODE_KP_COMMA, 179},
    {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_PRINTSCREEN, 183},
    {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_PAUSE, 197},
    {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_UP, 200},
    {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_DOWN, 208},
    {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211},
    {SDL_SCANCODE_LGUI, 219},
    {SDL_SCANCODE_RGUI, 220},
    {SDL_SCANCODE_APPLICATION, 221},
    {SDL_SCANCODE_POWER, 222},
    {SDL_SCANCODE_SLEEP, 223},
};

// The function-local static is built by the lambda on the first call, and later calls return that
// same array. C++ runs this initialisation once even if several threads call at the same time.
const std::array<unsigned char, SDL_NUM_SCANCODES> &Table() {
    static const std::array<unsigned char, SDL_NUM_SCANCODES> table = [] {
        // The braces zero-fill the array, so every scancode that kPairs leaves out keeps code 0.
        std::array<unsigned char, SDL_NUM_SCANCODES> t{};
        for (const Pair &pair : kPairs) {
            // Indexed by the enum value itself. If a scancode were listed twice, the later row
            // would overwrite the earlier one.
            t[pair.scancode] = pair.code;
        }
        return t;
    }();
    return table;
}

} // namespace

int KeyMap::DirectInputCode(SDL_Scancode scancode) {
    // A value cast from outside the enum would index past the array, so it is treated like an
    // unmapped key.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return 0;
    }
    return Table()[scancode];
}

// Game codes are at most 255, so 256 bytes cover every code the table can produce.
void KeyMap::Translate(const Uint8 *state, int count, unsigned char keys[256]) {
    for (int i = 0; i < 256; ++i) {
        // Clearing comes first, so a null state, a short count or an unmapped key all leave their
        // bytes at 0.
        keys[i] = 0;
    }
    if (!state) {
        return;
    }
    // Capping count keeps Table()[i] inside its SDL_NUM_SCANCODES entries. A zero or negative
    // count skips the loop and leaves keys all zero.
    if (count > SDL_NUM_SCANCODES) {
        count = SDL_NUM_SCANCODES;
    }
    for (int i = 0; i < count; ++i) {
        // For example, with the A key down, state at SDL_SCANCODE_A is nonzero and the table gives
        // 30, so keys[30] becomes 1.
        int code = state[i] ? Table()[i] : 0;
        if (code != 0) {
            // Two held keys with the same code, such as BACKSLASH and NONUSHASH (both 43), set the
            // same byte once.
            keys[code] = 1;
        }
    }
}

} // namespace mirelock
