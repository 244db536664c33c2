#pragma once

// A piece of music as written in a score file: its form (meter, tempo or anchored bars, length,
// loop points), its instruments, its patterns of notes and chords placed bar by bar, and the
// room it plays in. The file format is described at the top of each score under assets/sound/.

#include "EchoDelay.h"
#include "Patch.h"
#include "Reverb.h"
#include "TempoMap.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace mirelock::synth {

struct ScoreEvent {
    int instrument = 0;
    double startBeat = 0.0;   // from the start of bar 1
    double lengthBeats = 0.0; // as written; the instrument's legato shortens the sounding part
    double midi = 60.0;
    double velocity = 1.0;
};

struct Score {
    int meter = 4;
    int bars = 0;
    double bpm = 120.0;
    std::vector<std::pair<int, std::int64_t>> anchors; // (bar, ms)
    std::vector<std::int64_t> loopMs;                  // where the game returns to
    double loudness = -13.0;                           // LUFS
    double ceiling = -1.0;                             // dBFS
    double highpass = 28.0;                            // Hz, master
    ReverbSettings reverb;
    double reverbLevel = 1.0;
    EchoSettings echo;
    double echoBeats = 0.0; // when set, the echo time in beats of the piece's pace
    double echoLevel = 1.0;
    std::uint64_t seed = 1;
    std::vector<Patch> instruments;
    std::vector<ScoreEvent> events;

    TempoMap Tempo() const { return TempoMap(meter, bpm, anchors); }

    // Throws std::runtime_error naming the file and line of the first mistake.
    static Score Load(const std::string &path);
};

} // namespace mirelock::synth
