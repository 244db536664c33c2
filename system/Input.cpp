/*
 * Builds the name-to-scan-code map once at construction. Refresh, called once per frame, turns the
 * platform's raw key and button states into held-frame counters, replaces the wheel and pointer
 * values, and clears the click flag that AnswerClick sets during that frame's Update.
 */
#include "system/Input.h"

#include "platform/Platform.h"

namespace mirelock {

namespace {

struct KeyName {
    const char *name;
    int code;
};

// The game's key names and their DirectInput scan codes (extended keys carry +128).
constexpr KeyName kKeyTable[] = {
    {"BACK", 14},
    {"TAB", 15},
    {"RETURN", 28},
    {"LSHIFT", 42},
    {"RSHIFT", 54},
    {"LCONTROL", 29},
    {"RCONTROL", 157},
    {"ESCAPE", 1},
    {"SPACE", 57},
    {"PGUP", 201},
    {"PGDN", 209},
    {"END", 207},
    {"HOME", 199},
    {"LEFT", 203},
    {"UP", 200},
    {"RIGHT", 205},
    {"DOWN", 208},
    {"INSERT", 210},
    {"DELETE", 211},
    {"MINUS", 12},
    {"YEN", 125},
    {"PREVTRACK", 144},
    {"PERIOD", 52},
    {"SLASH", 53},
    {"LALT", 56},
    {"RALT", 184},
    {"SCROLL", 70},
    {"SEMICOLON", 39},
    {"COLON", 146},
    {"LBRACKET", 26},
    {"RBRACKET", 27},
    {"AT", 145},
    {"BACKSLASH", 43},
    {"COMMA", 51},
    {"KANJI", 148},
    {"CONVERT", 121},
    {"NOCONVERT", 123},
    {"KANA", 112},
    {"APPS", 221},
    {"CAPSLOCK", 58},
    {"SYSRQ", 183},
    {"PAUSE", 197},
    {"LWIN", 219},
    {"RWIN", 220},
    {"NUMLOCK", 69},
    {"NUMPAD0", 82},
    {"NUMPAD1", 79},
    {"NUMPAD2", 80},
    {"NUMPAD3", 81},
    {"NUMPAD4", 75},
    {"NUMPAD5", 76},
    {"NUMPAD6", 77},
    {"NUMPAD7", 71},
    {"NUMPAD8", 72},
    {"NUMPAD9", 73},
    {"MULTIPLY", 55},
    {"ADD", 78},
    {"SUBTRACT", 74},
    {"DECIMAL", 83},
    {"DIVIDE", 181},
    {"NUMPADENTER", 156},
    {"F1", 59},
    {"F2", 60},
    {"F3", 61},
    {"F4", 62},
    {"F5", 63},
    {"F6", 64},
    {"F7", 65},
    {"F8", 66},
    {"F9", 67},
    {"F10", 68},
    {"F11", 87},
    {"F12", 88},
    {"A", 30},
    {"B", 48},
    {"C", 46},
    {"D", 32},
    {"E", 18},
    {"F", 33},
    {"G", 34},
    {"H", 35},
    {"I", 23},
    {"J", 36},
    {"K", 37},
    {"L", 38},
    {"M", 50},
    {"N", 49},
    {"O", 24},
    {"P", 25},
    {"Q", 16},
    {"R", 19},
    {"S", 31},
    {"T", 20},
    {"U", 22},
    {"V", 47},
    {"W", 17},
    {"X", 45},
    {"Y", 21},
    {"Z", 44},
    {"0", 11},
    {"1", 2},
    {"2", 3},
    {"3", 4},
    {"4", 5},
    {"5", 6},
    {"6", 7},
    {"7", 8},
    {"8", 9},
    {"9", 10},
};

// Keeps the table at the 109 names that Input.h states for keyNames; adding a key means changing
// both.
static_assert(sizeof kKeyTable / sizeof kKeyTable[0] == 109, "the key table has 109 names");

// A counter of 0 with the key down becomes 1 (pressed this frame), then 2, 3 while held; any frame
// with the key up resets it to 0.
int Held(int counter, bool down) {
    return down ? counter + 1 : 0;
}

} // namespace

Input::Input(Platform &platform) : platform(platform) {
    // emplace keeps the first of a repeated name.
    for (const KeyName &entry : kKeyTable) {
        keyNames.emplace(entry.name, entry.code);
    }
}

void Input::Refresh() {
    // Zeroed so any entry ReadKeys leaves untouched counts as up.
    unsigned char down[256] = {};
    platform.ReadKeys(down);
    // All 256 codes advance, named or not, so each counter stays true to consecutive frames.
    for (int i = 0; i < 256; ++i) {
        keys[i] = Held(keys[i], down[i] != 0);
    }
    int buttons = platform.MouseButtons();
    mouseLeft = Held(mouseLeft, (buttons & kMouseLeft) != 0);
    mouseRight = Held(mouseRight, (buttons & kMouseRight) != 0);
    // The wheel is overwritten each frame, not added to.
    wheel = platform.ConsumeWheel();
    platform.PointerPosition(mouseX, mouseY);
    // Cleared after the devices are read, so an AnswerClick from this frame's Update marks only
    // this frame's click.
    clickAnswered = false;
}

} // namespace mirelock
