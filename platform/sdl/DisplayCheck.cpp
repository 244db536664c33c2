#include "platform/sdl/DisplayCheck.h"

namespace mirelock {

namespace {

// SDL's drivers that show nothing ("evdev" is the dummy driver reading real input devices).
bool Headless(const std::string &driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

std::string NoDisplay(const DisplayFacts &facts) {
    std::string line = "MIRELOCK cannot open its window: ";
    if (!facts.x11Display.empty()) {
        line += "the display \"" + facts.x11Display + "\" (DISPLAY) cannot be reached";
    } else if (!facts.waylandDisplay.empty()) {
        line += "the Wayland display \"" + facts.waylandDisplay + "\" cannot be reached";
    } else {
        line += "no display is set (DISPLAY is empty); start it from a graphical desktop";
    }
    return line;
}

} // namespace

std::string DisplayCheck::Problem(const DisplayFacts &facts) {
    if (!facts.requestedDriver.empty()) {
        // Asked for by name (tests, tools, a player who knows SDL): whatever it is, it is meant.
        if (facts.videoStarted) {
            return {};
        }
        return "MIRELOCK cannot open its window with the video driver \"" + facts.requestedDriver +
               "\": " + facts.error;
    }
    if (facts.videoStarted && !Headless(facts.driverInUse)) {
        return {};
    }
    return NoDisplay(facts);
}

bool DisplayCheck::WorthAnotherTry(const DisplayFacts &facts) {
    return facts.requestedDriver.empty() && !Problem(facts).empty() &&
           (!facts.x11Display.empty() || !facts.waylandDisplay.empty());
}

} // namespace mirelock
