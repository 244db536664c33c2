#include "game/MessageWindow.h"

#include "game/GAME.h"
#include "game/TextWrap.h"
#include "platform/Platform.h"

namespace mirelock {

namespace {

constexpr std::size_t kLineBytes = 40;
constexpr int kLineY[MessageWindow::kLines] = {380, 410, 440};

// Bytes [from, from + 40) of text; shorter (or empty) past its end. Lines are cut by bytes, not
// characters: the game's texts are double-byte, so a line holds 20 characters.
std::string LineAt(const std::string &text, std::size_t from) {
    return from >= text.size() ? std::string() : text.substr(from, kLineBytes);
}

} // namespace

MessageWindow::MessageWindow(GAME *owner) : owner(owner) {}

void MessageWindow::ShowMessage(std::string newText, Seconds newSeconds) {
    shownAt = timer;
    seconds = newSeconds.count;
    visible = 1;
    // The endings show their text anew every frame: the same text is laid out only once.
    if (newText != original || laidOut.empty()) {
        original = std::move(newText);
        text = owner->Translate(original);
        laidOut = LayOut(owner, text);
    }
    secondLine = laidOut.size() > 1 ? 1 : 0;
    thirdLine = laidOut.size() > 2 ? 1 : 0;
}

std::vector<std::string> MessageWindow::LayOut(GAME *owner, const std::string &text) {
    if (owner->language == Language::Japanese || !IsLatinText(text)) {
        std::vector<std::string> lines{LineAt(text, 0)};
        for (std::size_t from = kLineBytes; from < text.size() && lines.size() < kLines;
             from += kLineBytes) {
            lines.push_back(LineAt(text, from));
        }
        return lines;
    }
    const int font = owner->FontOf(kFont);
    return WrapAtSpaces(text, kLineWidth, [owner, font](const std::string &piece) {
        return owner->platform.TextWidth(piece, font);
    });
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
    const int shown = 1 + secondLine + thirdLine;
    for (int i = 0; i < shown && i < static_cast<int>(laidOut.size()); ++i) {
        owner->DrawShownText(10, kLineY[i], laidOut[i], "white", kFont, "black");
    }
}

} // namespace mirelock
