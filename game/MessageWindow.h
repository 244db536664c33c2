#pragma once

// Up to three lines at the bottom of the screen. A text stays for the seconds its scene gives
// and, at the reading pace, at least as long as a player needs to read it (ReadingTime). The
// time counts the window's own Draw calls, so it stands still while its scene is not shown. A
// text is shown in the player's language: Japanese is cut every 40 CP932 bytes (20
// full-width characters, Cp932Width.h) with its own rules for where a line may begin and end, as
// is any East Asian translation; a translation in a script with spaces breaks at spaces within
// the same width. A text longer than three lines is shown a
// page of three lines at a time, each page for its reading time (the last for the rest of the
// text's time), so nothing of it is lost.
//
// The lines belong to one text at a time: a window that shows a text takes them from the window
// that showed the last one, which hides its text.

#include "game/ReadingTime.h"

#include <string>
#include <vector>

namespace mirelock {

class MessageLines;
class SYSTEM;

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

    // Draws with system's fonts and texts, on lines it shares with every other window.
    MessageWindow(SYSTEM &system, MessageLines &lines);
    ~MessageWindow();
    MessageWindow(const MessageWindow &) = delete;
    MessageWindow &operator=(const MessageWindow &) = delete;

    // Shows text (the game's Japanese) for seconds x 60 draws, or longer at the reading
    // pace, replacing what was shown and taking the message lines. The same text shown again
    // while it is up renews the seconds but not the reading: a scene that shows its text anew
    // every frame is read from the first one.
    void ShowMessage(std::string text, Seconds seconds);
    // Advances the time and draws the text while it is due.
    void Draw();
    // Advances the time as Draw does but draws nothing: for a frame on which the scene shows a
    // text of its own where the window's lines stand.
    void PassTime();
    // Takes the text away at once: the player clicked it away.
    void Hide();
    // Another window took the lines: the text is hidden, and showing the same text again while
    // it would still be due (a scene that shows it every frame) keeps it hidden.
    void YieldLines();
    // Whether the text has been up long enough to read every page of it: true when nothing is
    // shown, and always at the original pace. A scene that moves on by itself waits for it.
    bool IsRead() const;

    // The lines a text (already in the player's language) takes in the window; more than
    // kLines when it does not fit, shown a page at a time.
    static std::vector<std::string> LayOut(SYSTEM &system, const std::string &text);
    // The same lines as pages of at most kLines, broken between sentences where they can be.
    static std::vector<std::vector<std::string>> Paginate(SYSTEM &system, const std::string &text);

    SYSTEM &system;
    MessageLines &messageLines;
    int timer = 0;
    int shownAt = 0;
    int seconds = 0;
    bool visible = false;
    bool secondLine = false;
    bool thirdLine = false;
    std::string text; // as shown, in the player's language

private:
    // Draws a page stays before the next: its reading time, or at the original pace an even
    // share of the seconds asked. The page due a number of draws after readFrom.
    int PageSpan(std::size_t page) const;
    std::size_t PageAt(int sinceRead) const;
    // Draws from readFrom until every page could be read; 0 at the original pace.
    int ReadingFramesNeeded() const;
    void SetLineFlags(std::size_t page);

    std::string original;                        // as the game gave it
    std::vector<std::vector<std::string>> pages; // the text as shown, a page at a time
    std::vector<int> pageReading;                // each page's reading time, in draws
    int readFrom = 0;       // timer when this text first showed; the reading counts from there
    bool displaced = false; // another window took the lines while this text was up
};

} // namespace mirelock
