#include "game/MessageWindow.h"

#include "game/MessageLines.h"
#include "game/TextWrap.h"
#include "platform/Platform.h"
#include "system/SYSTEM.h"

#include <numeric>

namespace mirelock {

namespace {

constexpr std::size_t kCp932LineWidth = 40;
constexpr int kLineY[MessageWindow::kLines] = {380, 410, 440};

} // namespace

MessageWindow::MessageWindow(SYSTEM &system, MessageLines &lines)
    : system(system), messageLines(lines) {}

MessageWindow::~MessageWindow() {
    messageLines.Release(this);
}

void MessageWindow::ShowMessage(std::string newText, Seconds newSeconds) {
    system.input->AnswerClick();
    const bool sameText = newText == original && !pages.empty();
    const bool stillDue = timer - shownAt < seconds * 60;
    shownAt = timer;
    seconds = newSeconds.count;
    if (sameText && displaced && stillDue) {
        return; // still up under the text that took the lines: it stays hidden
    }
    if (!sameText || !visible) {
        readFrom = timer;
        displaced = false;
        messageLines.Take(this);
    }
    visible = true;
    // The endings show their text anew every frame: the same text is laid out only once.
    if (!sameText) {
        original = std::move(newText);
        text = system.Translate(original);
        pages = Paginate(system, text);
        pageReading.clear();
        for (const std::vector<std::string> &lines : pages) {
            // The page's characters, with the spaces a Latin text lost at its breaks.
            std::string words;
            for (const std::string &line : lines) {
                words += (words.empty() || !IsLatinText(line) ? "" : " ") + line;
            }
            pageReading.push_back(ReadingFrames(words, system.language));
        }
    }
    SetLineFlags(PageAt(timer - readFrom));
}

std::vector<std::string> MessageWindow::LayOut(SYSTEM &system, const std::string &text) {
    if (system.language == Language::Japanese || !IsLatinText(text)) {
        return CutJapaneseLines(text, kCp932LineWidth);
    }
    const int font = system.FontOf(kFont);
    return WrapAtSpaces(text, kLineWidth, [&system, font](const std::string &piece) {
        return system.platform.TextWidth(piece, font);
    });
}

std::vector<std::vector<std::string>> MessageWindow::Paginate(SYSTEM &system,
                                                              const std::string &text) {
    std::vector<std::string> lines = LayOut(system, text);
    if (lines.size() <= kLines) {
        return {lines};
    }
    // Too long for the window: each page ends at a sentence's end where one fits, so a page
    // never leaves a word or a few characters for the next. A sentence longer than a whole
    // page runs on over as many pages as it needs.
    std::vector<std::vector<std::string>> laid;
    std::string page;
    const std::string gap = IsLatinText(text) ? " " : "";
    for (const std::string &sentence : SplitSentences(text)) {
        const std::string longer = page.empty() ? sentence : page + gap + sentence;
        if (LayOut(system, longer).size() <= kLines) {
            page = longer;
            continue;
        }
        if (!page.empty()) {
            laid.push_back(LayOut(system, page));
        }
        page = sentence;
        lines = LayOut(system, page);
        if (lines.size() > kLines) {
            while (lines.size() > kLines) {
                laid.emplace_back(lines.begin(), lines.begin() + kLines);
                lines.erase(lines.begin(), lines.begin() + kLines);
            }
            laid.push_back(lines); // the rest of a long sentence stands alone
            page.clear();
        }
    }
    if (!page.empty()) {
        laid.push_back(LayOut(system, page));
    }
    return laid;
}

int MessageWindow::PageSpan(std::size_t page) const {
    if (messageLines.Pace() == MessagePace::Original) {
        // The seconds asked, shared: the whole text stays exactly as long as it always did.
        return seconds * 60 / static_cast<int>(pages.size());
    }
    return pageReading[page];
}

std::size_t MessageWindow::PageAt(int sinceRead) const {
    int end = 0;
    for (std::size_t page = 0; page + 1 < pages.size(); ++page) {
        end += PageSpan(page);
        if (sinceRead < end) {
            return page;
        }
    }
    return pages.size() - 1; // the last page stays while the text does
}

int MessageWindow::ReadingFramesNeeded() const {
    if (messageLines.Pace() == MessagePace::Original) {
        return 0;
    }
    return std::accumulate(pageReading.begin(), pageReading.end(), 0);
}

void MessageWindow::SetLineFlags(std::size_t page) {
    const std::size_t onPage = pages[page].size();
    secondLine = onPage > 1;
    thirdLine = onPage > 2;
}

bool MessageWindow::IsRead() const {
    return !visible || timer - readFrom >= ReadingFramesNeeded();
}

void MessageWindow::Hide() {
    visible = secondLine = thirdLine = false;
}

void MessageWindow::YieldLines() {
    displaced = visible;
    Hide();
}

void MessageWindow::PassTime() {
    timer += 1;
    if (visible && timer - shownAt >= seconds * 60 && timer - readFrom >= ReadingFramesNeeded()) {
        visible = secondLine = thirdLine = false;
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
    const int shown = 1 + (secondLine ? 1 : 0) + (thirdLine ? 1 : 0);
    for (int i = 0; i < shown; ++i) {
        system.DrawShownText(10, kLineY[i], pages[page][i], "white", kFont, "black");
    }
}

} // namespace mirelock
