/*
 * Writes interleaved float samples to Ogg Vorbis through libsndfile in fixed slices, and reads
 * files back to find their decoded peak; WriteStereo and WriteMono only arrange samples for the
 * shared Write.
 */
#include "OggWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace mirelock::synth {

void OggWriter::Write(const std::string &path, const std::vector<float> &interleaved, int channels,
                      double quality) {
    std::filesystem::path target(path);
    if (target.has_parent_path()) {
        // sf_open needs the folder to exist, so missing folders are created first.
        std::filesystem::create_directories(target.parent_path());
    }
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE *file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) {
        throw std::runtime_error("cannot write " + path + ": " + sf_strerror(nullptr));
    }
    // The VBR quality is passed by address with its size, before any frames are written.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    // A trailing partial frame, when the size is not a multiple of channels, is dropped.
    sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / channels);
    // Small slices: the encoder shifts its whole pending input after every block, so handing it
    // a complete track at once would take quadratic time.
    const sf_count_t slice = 4096;
    sf_count_t written = 0;
    while (written < frames) {
        sf_count_t count = std::min(slice, frames - written);
        sf_count_t done = sf_writef_float(file, interleaved.data() + written * channels, count);
        // A short write ends the loop; the file is still closed before the error is thrown.
        if (done != count) {
            break;
        }
        written += done;
    }
    sf_close(file);
    if (written != frames) {
        throw std::runtime_error("short write to " + path);
    }
}

double OggWriter::DecodedPeak(const std::string &path) {
    SF_INFO info{};
    SNDFILE *file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        // An unreadable file reports 0, which a caller cannot tell apart from silence.
        return 0.0;
    }
    // Reads 4096 frames at a time across all channels, so the buffer holds 4096 * channels floats.
    std::vector<float> block(4096 * static_cast<std::size_t>(info.channels));
    double peak = 0.0;
    sf_count_t got;
    while ((got = sf_readf_float(file, block.data(), 4096)) > 0) {
        for (sf_count_t i = 0; i < got * info.channels; ++i) {
            peak = std::max(peak, static_cast<double>(std::fabs(block[i])));
        }
    }
    sf_close(file);
    return peak;
}

void OggWriter::WriteStereo(const std::string &path, const StereoBuffer &buffer, double quality) {
    // Frame i occupies entries 2i (left) and 2i + 1 (right).
    std::vector<float> interleaved(buffer.Frames() * 2);
    for (std::size_t i = 0; i < buffer.Frames(); ++i) {
        interleaved[2 * i] = buffer.left[i];
        interleaved[2 * i + 1] = buffer.right[i];
    }
    Write(path, interleaved, 2, quality);
}

void OggWriter::WriteMono(const std::string &path, const std::vector<float> &samples,
                          double quality) {
    Write(path, samples, 1, quality);
}

} // namespace mirelock::synth
