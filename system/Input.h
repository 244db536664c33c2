#pragma once

// Per-frame keyboard and mouse state. Nothing in the game reacts to events: every scene polls
// these counters once per frame. A held-frame counter is the number of consecutive refreshes
// that saw the key or button down, so 1 means "went down this frame" and is how every click
// and key press is detected without repeating while held.

#include <map>
#include <string>

namespace mirelock {

class Platform;

class Input {
public:
    explicit Input(Platform &platform);

    // Reads the devices once; called by the frame loop before each frame's Update. A new
    // frame's click has not been answered yet.
    void Refresh();

    // Told by whatever answers the left click of this frame (a sprite hit, a text shown): a
    // click nothing answers clicks the message away.
    void AnswerClick() { clickAnswered = true; }
    bool ClickAnswered() const { return clickAnswered; }

    Platform &platform;
    int keys[256] = {}; // held-frame counter per DirectInput scan code
    int mouseLeft = 0;  // held-frame counter of the left button
    int mouseRight = 0; // held-frame counter of the right button
    int wheel = 0;      // whole notches this frame; positive away from the player
    int mouseX = 0;     // pointer in drawing-surface pixels
    int mouseY = 0;
    std::map<std::string, int> keyNames; // the game's key names to scan codes (109 entries)

private:
    bool clickAnswered = false;
};

} // namespace mirelock
