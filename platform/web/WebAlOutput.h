#pragma once

// The page's sound output: OpenAL as emscripten gives it, but a sound's samples go to the
// browser's audio in slices. Emscripten's OpenAL converts a whole buffer to Web Audio's floats
// in one call on the page's only thread, 30 to 60 ms for one of the game's tracks: two to four
// frames lost while the logo shows. Here each upload step converts a slice of a few
// milliseconds (al_slices.js), and the buffer is complete, with the same samples alBufferData
// would give it, after the last.

#include "platform/openal/OpenAlOutput.h"

namespace mirelock {

class WebAlOutput final : public OpenAlOutput {
public:
    // Sample frames converted per upload step: well under a millisecond on a desktop, a few on
    // a slow phone.
    static constexpr int kFramesPerStep = 1 << 16;

    std::unique_ptr<PendingBuffer> BeginUpload(std::vector<short> pcm, int channels,
                                               int rate) override;
};

} // namespace mirelock
