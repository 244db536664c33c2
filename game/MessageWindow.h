#pragma once

// Up to three lines of 40 bytes at the bottom of the screen for a number of seconds. The time
// counts the window's own Draw calls, so it stands still while its scene is not shown.

#include <string>

namespace mirelock {

class GAME;

class MessageWindow {
public:
    explicit MessageWindow(GAME *owner);

    // Shows text (CP932) for seconds x 60 draws, replacing what was shown.
    void ShowMessage(std::string text, int seconds);
    // Advances the time and draws the text while it is due.
    void Draw();
    // Advances the time as Draw does but draws nothing: for a frame on which the scene shows a
    // text of its own where the window's lines stand.
    void PassTime();

    GAME *owner;
    int timer = 0;
    int shownAt = 0;
    int seconds = 0;
    int visible = 0;
    int secondLine = 0;
    int thirdLine = 0;
    std::string text;
};

} // namespace mirelock
