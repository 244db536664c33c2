/*
 * Uploads a sound's samples to an OpenAL buffer a slice per step, through the page's al_slices.js
 * functions. BeginUpload makes the buffer and passes it to Keep, so the output releases it
 * whatever becomes of the upload. The returned SlicedBuffer then calls begin once, fill for each
 * slice of frames, and finish after the last. Result stays 0 until finish succeeds, and is 0 after
 * any refusal.
 */
#include "platform/web/WebAlOutput.h"

#include <AL/al.h>

#include <algorithm>
#include <climits>
#include <utility>

// platform/web/al_slices.js
extern "C" {
// A zero return from begin or finish means the browser did not take the buffer, and the sound
// stays silent.
int mirelock_al_slices_begin(unsigned buffer, int channels, int frames, int rate);
void mirelock_al_slices_fill(unsigned buffer, const short *samples, int first, int count);
int mirelock_al_slices_finish(unsigned buffer);
void mirelock_al_slices_drop(unsigned buffer);
}

namespace mirelock {

namespace {

class SlicedBuffer final : public SoundOutput::PendingBuffer {
public:
    // Samples are interleaved, so frames is samples over channels: 88200 shorts of stereo make
    // 44100 frames.
    SlicedBuffer(std::vector<short> pcm, int channels, int rate, SoundOutput::Buffer buffer)
        : pcm(std::move(pcm)), channels(channels),
          frames(static_cast<int>(this->pcm.size() / static_cast<std::size_t>(channels))),
          rate(rate), buffer(buffer) {}

    // An upload left unfinished tells the script to drop its partly filled slices.
    ~SlicedBuffer() override {
        if (buffer != 0 && !finished) {
            mirelock_al_slices_drop(buffer); // the AL buffer itself is the output's to release
        }
    }

    bool Step() override {
        if (buffer == 0 || finished) {
            return true;
        }
        if (!begun) {
            begun = true;
            if (!mirelock_al_slices_begin(buffer, channels, frames, rate)) {
                buffer = 0; // the browser would not make the buffer: the sound stays silent
                return true;
            }
        }
        // With 150000 frames and 65536 per step, the steps convert 65536, 65536 and 18928 frames.
        const int count = std::min(WebAlOutput::kFramesPerStep, frames - done);
        mirelock_al_slices_fill(buffer, pcm.data(), done, count);
        done += count;
        if (done < frames) {
            return false;
        }
        finished = true;
        // The samples are no longer needed once converted, so their memory goes now rather than
        // with the buffer object.
        pcm = {};
        if (!mirelock_al_slices_finish(buffer)) {
            buffer = 0;
        }
        return true;
    }

    SoundOutput::Buffer Result() const override { return finished ? buffer : 0; }

private:
    std::vector<short> pcm;
    int channels;
    int frames;
    int rate;
    SoundOutput::Buffer buffer;
    int done = 0; // frames converted so far
    bool begun = false;
    bool finished = false;
};

} // namespace

std::unique_ptr<SoundOutput::PendingBuffer> WebAlOutput::BeginUpload(std::vector<short> pcm,
                                                                     int channels, int rate) {
    ALuint buffer = 0;
    // The size limit keeps the byte count of the samples within an int.
    if (HasDevice() && !pcm.empty() && (channels == 1 || channels == 2) && rate > 0 &&
        pcm.size() <= INT_MAX / sizeof(short)) {
        alGenBuffers(1, &buffer);
        if (buffer != 0) {
            Keep(buffer); // released with the output, whatever becomes of the upload
        }
    }
    return std::make_unique<SlicedBuffer>(std::move(pcm), channels, rate, buffer);
}

} // namespace mirelock
