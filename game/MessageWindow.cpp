#include "game/MessageWindow.h"

#include "game/GAME.h"

namespace mirelock {

namespace {

constexpr std::size_t kLineBytes = 40;

// Bytes [from, from + 40) of text; shorter (or empty) past its end. Lines are cut by bytes, not
// characters: the game's texts are double-byte, so a line holds 20 characters.
std::string LineAt(const std::string &text, std::size_t from) {
    return from >= text.size() ? std::string() : text.substr(from, kLineBytes);
}

} // namespace

MessageWindow::MessageWindow(GAME *owner) : owner(owner) {}

void MessageWindow::ShowMessage(std::string newText, int newSeconds) {
    shownAt = timer;
    text = std::move(newText);
    seconds = newSeconds;
    visible = 1;
    const std::size_t n = text.size();
    secondLine = n > kLineBytes ? 1 : 0;
    thirdLine = n > 2 * kLineBytes ? 1 : 0;
}

void MessageWindow::PassTime() {
    timer += 1;
    if (timer - shownAt >= seconds * 60) {
        visible = secondLine = thirdLine = 0;
    }
}

void MessageWindow::Draw() {
    PassTime();
    if (!visible) {
        return;
    }
    owner->DrawStringWithFont(10, 380, LineAt(text, 0), "white", "text", "black", 0);
    if (secondLine) {
        owner->DrawStringWithFont(10, 410, LineAt(text, kLineBytes), "white", "text", "black", 0);
    }
    if (thirdLine) {
        owner->DrawStringWithFont(10, 440, LineAt(text, 2 * kLineBytes), "white", "text", "black",
                                  0);
    }
}

} // namespace mirelock
