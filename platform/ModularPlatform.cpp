/*
 * Present shows the frame and then tells the clock. Assemble swaps in only the parts that the
 * replacement names, leaving the others in place.
 */
#include "platform/ModularPlatform.h"

namespace mirelock {

void ModularPlatform::Present() {
    parts.video->Present();
    // After the video, so a clock that counts frames moves on once for each frame shown.
    parts.clock->FrameShown();
}

void ModularPlatform::Assemble(const PlatformParts &replacement) {
    auto keep = [](auto *&slot, auto *part) {
        if (part) {
            slot = part;
        }
    };
    keep(parts.files, replacement.files);
    keep(parts.input, replacement.input);
    keep(parts.video, replacement.video);
    keep(parts.audio, replacement.audio);
    keep(parts.clock, replacement.clock);
    keep(parts.random, replacement.random);
}

} // namespace mirelock
