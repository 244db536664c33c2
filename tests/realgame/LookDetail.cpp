#include "realgame/LookDetail.h"

#include "realgame/RealGame.h"
#include "support/GameProcess.h"

#include <set>
#include <vector>

namespace mirelock::test {

namespace {

constexpr int kScale = kDetailScale;

// How many of the 3 x 3 blocks of a part of the screen (in game units) hold more than one
// colour.
int BlocksWithDetail(PrivateDisplay &screen, unsigned long window, int x, int y, int w, int h) {
    const std::vector<unsigned> pixels =
        screen.Pixels(window, {x * kScale, y * kScale, w * kScale, h * kScale});
    if (pixels.size() != static_cast<std::size_t>(w * kScale) * (h * kScale)) {
        return -1;
    }
    int detailed = 0;
    for (int by = 0; by < h; ++by) {
        for (int bx = 0; bx < w; ++bx) {
            std::set<unsigned> colours;
            for (int dy = 0; dy < kScale; ++dy) {
                for (int dx = 0; dx < kScale; ++dx) {
                    colours.insert(pixels[(by * kScale + dy) * w * kScale + bx * kScale + dx]);
                }
            }
            detailed += colours.size() > 1;
        }
    }
    return detailed;
}

// Bright pixels in the band of a message's first line (white letters; nothing on the title is
// white there).
int BrightPixels(PrivateDisplay &screen, unsigned long window) {
    int bright = 0;
    for (unsigned pixel : screen.Pixels(window, {0, 380 * kScale, 640 * kScale, 26 * kScale})) {
        bright += (pixel >> 16 & 0xFF) > 230 && (pixel >> 8 & 0xFF) > 230 && (pixel & 0xFF) > 230;
    }
    return bright;
}

} // namespace

std::optional<LookDetail> ReadLookDetail(PrivateDisplay &screen, unsigned long window,
                                         const std::function<bool()> &running,
                                         std::string &failure) {
    if (!WaitForTitle(screen, window, kScale)) {
        failure = "the title did not come";
        return std::nullopt;
    }
    if (SettledPicture(screen, window, {0, 0, 640 * kScale, 480 * kScale}).empty()) {
        failure = "the title did not settle";
        return std::nullopt;
    }
    LookDetail detail;
    detail.title = BlocksWithDetail(screen, window, 440, 180, 160, 200);
    // The game takes no click while a scene fades in, which lasts longer on a loaded machine: the
    // start button is clicked again while the title is up, and the glass until the message shows.
    const long long deadline = NowMilliseconds() + kStartBound;
    bool onTitle = true;
    bool shown = false;
    while (!shown && running() && NowMilliseconds() < deadline) {
        onTitle = TitleShown(screen, window, kScale);
        if (onTitle) {
            screen.Click(window, 200 * kScale, 310 * kScale);
        } else {
            screen.Click(window, 320 * kScale, 180 * kScale);
        }
        Pause(1000);
        shown = BrightPixels(screen, window) > 500;
    }
    if (!shown) {
        failure = onTitle ? "the title stayed: its start button took no click"
                          : "no message came up on floor 1";
        return std::nullopt;
    }
    detail.message = BlocksWithDetail(screen, window, 0, 370, 640, 110);
    return detail;
}

std::string LookDetailFault(const std::string &look, const LookDetail &detail) {
    const std::string counts = "title " + std::to_string(detail.title) + " of 32000 blocks, " +
                               "message " + std::to_string(detail.message) + " of 70400 blocks";
    if (look == "sharp") {
        return detail.title > 2000 && detail.message > 1000
                   ? ""
                   : "too little detail in the sharp look (" + counts + ")";
    }
    return detail.title == 0 && detail.message == 0
               ? ""
               : "detail inside game pixels in the " + look + " look (" + counts + ")";
}

} // namespace mirelock::test
