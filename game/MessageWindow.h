#pragma once

// Up to three lines at the bottom of the screen for a number of seconds. The time counts the
// window's own Draw calls, so it stands still while its scene is not shown. A text is shown in
// the player's language: Japanese lines are cut every 40 bytes (20 double-byte characters);
// a translation in Latin letters breaks at spaces within the same width.

#include <string>
#include <vector>

namespace mirelock {

class GAME;

// How long a message stays: whole seconds of 60 drawn frames.
struct Seconds {
    constexpr explicit Seconds(int count) : count(count) {}
    int count;
};

class MessageWindow {
public:
    static constexpr int kLines = 3;
    // The width of a line: 20 double-byte characters of the 25-pixel text font.
    static constexpr int kLineWidth = 500;
    static constexpr const char *kFont = "text";

    explicit MessageWindow(GAME *owner);

    // Shows text (CP932, the game's Japanese) for seconds x 60 draws, replacing what was shown.
    void ShowMessage(std::string text, Seconds seconds);
    // Advances the time and draws the text while it is due.
    void Draw();
    // Advances the time as Draw does but draws nothing: for a frame on which the scene shows a
    // text of its own where the window's lines stand.
    void PassTime();

    // The lines a text (already in the player's language) takes in the window; more than
    // kLines when it does not fit.
    static std::vector<std::string> LayOut(GAME *owner, const std::string &text);

    GAME *owner;
    int timer = 0;
    int shownAt = 0;
    int seconds = 0;
    int visible = 0;
    int secondLine = 0;
    int thirdLine = 0;
    std::string text; // as shown, in the player's language

private:
    std::string original; // as the game gave it
    std::vector<std::string> laidOut;
};

} // namespace mirelock
