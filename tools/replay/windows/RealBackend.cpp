// mirelock-replay's real backend on Windows: none yet, the tool replays the logic only.

#include "tools/replay/RealBackend.h"

#include <iostream>

namespace mirelock {

RealBackend StartRealBackend(const RealDrawing &) {
    std::cerr << "this build of mirelock-replay has no real backend: it replays the logic only\n";
    return {};
}

int PresentFirstFrame() {
    StartRealBackend({});
    return 1;
}

} // namespace mirelock
