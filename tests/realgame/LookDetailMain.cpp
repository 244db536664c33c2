// look_detail: the Linux game's sharp-look check, on another program's window. Run on an X
// server of 1920 x 1440 (DISPLAY) where the game (the Windows version under Wine) shows its
// title in full screen; it starts the game and brings up a message as the check does, prints how
// many 3 x 3 blocks hold detail and exits 0 when that is the look's own (realgame/LookDetail.h).
//
//   look_detail sharp|classic

#include "realgame/LookDetail.h"
#include "realgame/RealGame.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv) {
    using namespace mirelock::test;
    const std::string look = argc == 2 ? argv[1] : "";
    const char *displayName = std::getenv("DISPLAY");
    if ((look != "sharp" && look != "classic") || !displayName) {
        std::fprintf(stderr, "usage: DISPLAY=:N look_detail sharp|classic\n");
        return 2;
    }
    PrivateDisplay screen{std::string(displayName)};
    if (!screen.Ready()) {
        std::fprintf(stderr, "look_detail: cannot open the display %s\n", displayName);
        return 1;
    }
    // The game's window may first show at its windowed size and fill the screen a moment later.
    const long long deadline = NowMilliseconds() + kStartBound;
    unsigned long window = 0;
    WindowPlace place;
    while (place.w != kDetailScreenWidth || place.h != kDetailScreenHeight) {
        if (NowMilliseconds() >= deadline) {
            std::fprintf(stderr, "look_detail: no full-screen window of the game (%d x %d)\n",
                         place.w, place.h);
            return 1;
        }
        Pause(100);
        window = screen.FindWindow("MIRELOCK");
        place = screen.Place(window);
    }
    std::string failure;
    const auto detail = ReadLookDetail(
        screen, window, [&] { return screen.FindWindow("MIRELOCK") == window; }, failure);
    if (!detail) {
        std::fprintf(stderr, "look_detail: %s\n", failure.c_str());
        return 1;
    }
    std::printf("%s look: title %d of 32000 blocks with detail, message %d of 70400\n",
                look.c_str(), detail->title, detail->message);
    const std::string fault = LookDetailFault(look, *detail);
    if (!fault.empty()) {
        std::fprintf(stderr, "look_detail: %s\n", fault.c_str());
        return 1;
    }
    return 0;
}
