/*
 * Runs a two-line ping-pong echo over a whole buffer at once. The send is summed to mono and fed
 * only into the left line. Each line's output is low-passed, scaled by feedback and fed into the
 * other line, and both outputs are added to out.
 */
#include "EchoDelay.h"

#include "Filter.h"

#include <algorithm>
#include <vector>

namespace mirelock::synth {

void EchoDelay::Process(const StereoBuffer &send, StereoBuffer &out) const {
    std::size_t frames = std::min(send.Frames(), out.Frames());
    // One delay line holds seconds × 44100 samples, at least 1: 0.375 s gives 16537.
    std::size_t length = std::max<std::size_t>(1, settings.seconds * kSampleRate);
    std::vector<float> left(length, 0.0f), right(length, 0.0f);
    Filter toneLeft(FilterMode::Lowpass), toneRight(FilterMode::Lowpass);
    toneLeft.SetCutoff(settings.tone);
    toneRight.SetCutoff(settings.tone);
    float fb = static_cast<float>(std::clamp(settings.feedback, 0.0, 0.9));
    std::size_t index = 0;
    for (std::size_t n = 0; n < frames; ++n) {
        float echoLeft = left[index];
        float echoRight = right[index];
        float input = 0.5f * (send.left[n] + send.right[n]);
        // The first repeat sounds on the left, the next on the right, and so on.
        left[index] = input + fb * static_cast<float>(toneRight.Process(echoRight));
        right[index] = fb * static_cast<float>(toneLeft.Process(echoLeft));
        out.left[n] += echoLeft;
        out.right[n] += echoRight;
        if (++index >= length) {
            index = 0;
        }
    }
}

} // namespace mirelock::synth
