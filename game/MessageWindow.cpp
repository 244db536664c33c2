#include "game/MessageWindow.h"

#include "game/GAME.h"
#include "game/TextWrap.h"
#include "platform/Platform.h"

#include <algorithm>

namespace mirelock {

namespace {

constexpr std::size_t kLineBytes = 40;
constexpr int kLineY[MessageWindow::kLines] = {380, 410, 440};

std::size_t PageCount(const std::vector<std::string> &lines) {
    return std::max<std::size_t>(1, (lines.size() + MessageWindow::kLines - 1) /
                                        MessageWindow::kLines);
}

} // namespace

MessageWindow::MessageWindow(GAME *owner) : owner(owner) {}

MessageWindow::~MessageWindow() {
    owner->ReleaseMessageLines(this);
}

void MessageWindow::ShowMessage(std::string newText, Seconds newSeconds) {
    owner->NoteClickAnswered();
    const bool sameText = newText == original && !laidOut.empty();
    const bool stillDue = timer - shownAt < seconds * 60;
    shownAt = timer;
    seconds = newSeconds.count;
    if (sameText && displaced && stillDue) {
        return; // still up under the text that took the lines: it stays hidden
    }
    if (!sameText || !visible) {
        readFrom = timer;
        displaced = false;
        owner->TakeMessageLines(this);
    }
    visible = 1;
    // The endings show their text anew every frame: the same text is laid out only once.
    if (!sameText) {
        original = std::move(newText);
        text = owner->Translate(original);
        laidOut = LayOut(owner, text);
    }
    SetLineFlags(PageAt(timer - readFrom));
}

std::vector<std::string> MessageWindow::LayOut(GAME *owner, const std::string &text) {
    if (owner->language == Language::Japanese || !IsLatinText(text)) {
        return CutJapaneseLines(text, kLineBytes);
    }
    const int font = owner->FontOf(kFont);
    return WrapAtSpaces(text, kLineWidth, [owner, font](const std::string &piece) {
        return owner->platform.TextWidth(piece, font);
    });
}

int MessageWindow::PageSpan(std::size_t page) const {
    if (owner->GetMessagePace() == MessagePace::Original) {
        // The seconds asked, shared: the whole text stays exactly as long as it always did.
        return seconds * 60 / static_cast<int>(PageCount(laidOut));
    }
    // The page's characters, with the spaces a Latin text lost at its breaks.
    std::string words;
    for (std::size_t i = page * kLines; i < laidOut.size() && i < (page + 1) * kLines; ++i) {
        words += (words.empty() || !IsLatinText(laidOut[i]) ? "" : " ") + laidOut[i];
    }
    return ReadingFrames(words);
}

std::size_t MessageWindow::PageAt(int sinceRead) const {
    const std::size_t pages = PageCount(laidOut);
    int end = 0;
    for (std::size_t page = 0; page + 1 < pages; ++page) {
        end += PageSpan(page);
        if (sinceRead < end) {
            return page;
        }
    }
    return pages - 1; // the last page stays while the text does
}

int MessageWindow::ReadingFramesNeeded() const {
    if (owner->GetMessagePace() == MessagePace::Original) {
        return 0;
    }
    int needed = 0;
    for (std::size_t page = 0; page < PageCount(laidOut); ++page) {
        needed += PageSpan(page);
    }
    return needed;
}

void MessageWindow::SetLineFlags(std::size_t page) {
    const std::size_t onPage = std::min<std::size_t>(kLines, laidOut.size() - page * kLines);
    secondLine = onPage > 1 ? 1 : 0;
    thirdLine = onPage > 2 ? 1 : 0;
}

bool MessageWindow::IsRead() const {
    return !visible || timer - readFrom >= ReadingFramesNeeded();
}

void MessageWindow::Hide() {
    visible = secondLine = thirdLine = 0;
}

void MessageWindow::YieldLines() {
    displaced = visible != 0;
    Hide();
}

void MessageWindow::PassTime() {
    timer += 1;
    if (visible && timer - shownAt >= seconds * 60 && timer - readFrom >= ReadingFramesNeeded()) {
        visible = secondLine = thirdLine = 0;
        displaced = false;
    }
}

void MessageWindow::Draw() {
    PassTime();
    if (!visible) {
        return;
    }
    const std::size_t page = PageAt(timer - readFrom);
    SetLineFlags(page);
    const int shown = 1 + secondLine + thirdLine;
    for (int i = 0; i < shown; ++i) {
        owner->DrawShownText(10, kLineY[i], laidOut[page * kLines + i], "white", kFont, "black");
    }
}

} // namespace mirelock
