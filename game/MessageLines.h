#pragma once

// The three message lines at the bottom of the screen show one text at a time: a window showing
// a text takes them, and the window that held them hides its own. They also keep the pace every
// window's texts stay for.

#include "game/ReadingTime.h"

namespace mirelock {

class MessageWindow;

class MessageLines {
public:
    // How long messages stay: long enough to read them (the default), or the original times.
    MessagePace Pace() const { return pace; }
    void SetPace(MessagePace newPace) { pace = newPace; }

    // window takes the lines; the window that held them hides its text.
    void Take(MessageWindow *window);
    // A window going away gives the lines back.
    void Release(const MessageWindow *window);
    // Whether the text on the lines, whichever window shows it, has been up long enough to
    // read: what the game waits for before it moves on by itself.
    bool IsRead() const;
    // Hides the text on the lines: the player clicked it away.
    void Hide();

private:
    MessageWindow *holder = nullptr;
    MessagePace pace = MessagePace::Reading;
};

} // namespace mirelock
