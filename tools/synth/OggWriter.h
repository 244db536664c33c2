#pragma once

// Writes finished sounds as Ogg Vorbis files through libsndfile, creating the folder.

#include "Audio.h"

#include <string>
#include <vector>

namespace mirelock::synth {

class OggWriter {
public:
    // quality 0..1 (Vorbis VBR). Throws std::runtime_error when the file cannot be written.
    static void WriteStereo(const std::string &path, const StereoBuffer &buffer, double quality);
    static void WriteMono(const std::string &path, const std::vector<float> &samples,
                          double quality);

    // The largest absolute sample of a file as a player decodes it (0 if it cannot be read).
    static double DecodedPeak(const std::string &path);

private:
    static void Write(const std::string &path, const std::vector<float> &interleaved, int channels,
                      double quality);
};

} // namespace mirelock::synth
