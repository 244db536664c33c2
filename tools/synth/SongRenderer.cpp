/*
 * Turns a Score into one stereo loop. Each instrument's notes are summed into a shared bus. That
 * bus is mixed with the patch gain, copied into the reverb and echo sends, and cleared before the
 * next instrument. The echo output joins both the mix and the reverb send, then the reverb output
 * is added and the whole mix high-passed. Sound past the last bar is folded back onto the start so
 * the loop has no seam, and only then is the mix mastered.
 */
#include "SongRenderer.h"

#include "DrumVoice.h"
#include "EchoDelay.h"
#include "Filter.h"
#include "Mastering.h"
#include "Random.h"
#include "Reverb.h"
#include "ToneVoice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>

namespace mirelock::synth {

namespace {
constexpr double kTailSeconds = 5.0;
} // namespace

std::pair<std::size_t, std::size_t> SongRenderer::RenderInstrument(int index,
                                                                   StereoBuffer &bus) const {
    // The range starts inverted, so an instrument that writes nothing reports {0, 0} below.
    std::int64_t touchedFrom = static_cast<std::int64_t>(bus.Frames()), touchedTo = 0;
    const Patch &patch = score.instruments[index];
    TempoMap tempo = score.Tempo();
    // A note depends only on what it is and on where between two samples it starts, so each
    // different note is rendered once and then copied wherever it recurs.
    std::map<std::tuple<double, double, double, double, std::uint64_t>, StereoBuffer> rendered;
    for (const auto &e : score.events) {
        if (e.instrument != index) {
            continue;
        }
        Note note;
        double start = tempo.SampleAt(e.startBeat);
        // Only the fraction of the start sample reaches the voice. The whole part places the copy,
        // so notes that differ only by whole samples share one render.
        double base = std::floor(start);
        note.start = start - base;
        // The gate is measured through the tempo map, so tempo changes inside the note count. A
        // 1-beat note with legato 0.9 at a steady 120 bpm is gated for 0.45 s.
        note.gate =
            (tempo.SampleAt(e.startBeat + e.lengthBeats * patch.legato) - start) / kSampleRate;
        note.midi = e.midi;
        note.velocity = e.velocity;
        // The seed depends on what is played where in the bar, never on which bar: repeated
        // bars (and the bar before each loop point) come out the same to the sample.
        double inBar = std::fmod(e.startBeat, static_cast<double>(score.meter));
        note.seed = Random::Mix(
            score.seed,
            Random::Mix(static_cast<std::uint64_t>(index),
                        Random::Mix(static_cast<std::uint64_t>(std::llround(inBar * 960.0)),
                                    static_cast<std::uint64_t>(std::llround(e.midi * 100.0)))));
        // The cache key holds every note input, including the seed, so a copy is reused only when
        // the render would be identical.
        auto key = std::make_tuple(note.start, note.gate, note.midi, note.velocity, note.seed);
        auto found = rendered.find(key);
        if (found == rendered.end()) {
            double seconds =
                patch.IsDrum() ? DrumVoice::Seconds(patch) : ToneVoice::Seconds(patch, note);
            StereoBuffer sound(static_cast<std::size_t>(seconds * kSampleRate) + 2);
            if (patch.IsDrum()) {
                DrumVoice::Render(patch, note, sound);
            } else {
                ToneVoice::Render(patch, note, sound);
            }
            found = rendered.emplace(key, std::move(sound)).first;
        }
        const StereoBuffer &sound = found->second;
        auto offset = static_cast<std::int64_t>(base);
        auto frames = static_cast<std::int64_t>(bus.Frames());
        // The copy is clipped to the bus: from skips frames before 0, and to stops at the bus end
        // or the sound's end.
        std::int64_t from = std::max<std::int64_t>(0, -offset);
        std::int64_t to =
            std::min<std::int64_t>(static_cast<std::int64_t>(sound.Frames()), frames - offset);
        for (std::int64_t i = from; i < to; ++i) {
            bus.left[offset + i] += sound.left[i];
            bus.right[offset + i] += sound.right[i];
        }
        if (from < to) {
            touchedFrom = std::min(touchedFrom, offset + from);
            touchedTo = std::max(touchedTo, offset + to);
        }
    }
    if (touchedFrom >= touchedTo) {
        return {0, 0};
    }
    return {static_cast<std::size_t>(touchedFrom), static_cast<std::size_t>(touchedTo)};
}

StereoBuffer SongRenderer::Render(SongReport &report) const {
    TempoMap tempo = score.Tempo();
    // The loop ends where bar bars+1 would begin.
    auto frames = static_cast<std::size_t>(std::llround(tempo.BarStart(score.bars + 1)));
    // The extra five seconds catch the ringing after the last bar, later folded over the start.
    std::size_t total = frames + static_cast<std::size_t>(kTailSeconds * kSampleRate);
    StereoBuffer mix(total), reverbSend(total), echoSend(total), bus(total);
    // MIRELOCK_SYNTH_LEVELS=1 prints each instrument's level: a help when balancing a mix.
    const char *levels = std::getenv("MIRELOCK_SYNTH_LEVELS");
    bool showLevels = levels && *levels == '1';

    for (std::size_t i = 0; i < score.instruments.size(); ++i) {
        const Patch &patch = score.instruments[i];
        auto [from, to] = RenderInstrument(static_cast<int>(i), bus);
        float gain = static_cast<float>(DbToGain(patch.gain));
        float toReverb = gain * static_cast<float>(patch.reverb);
        float toEcho = gain * static_cast<float>(patch.echo);
        if (showLevels) {
            double energy = 0.0;
            for (std::size_t n = from; n < to; ++n) {
                energy += bus.left[n] * bus.left[n] + bus.right[n] * bus.right[n];
            }
            // The energy is averaged over the whole loop, not just the touched range, so sparse
            // parts read quieter.
            double rms = std::sqrt(energy / (2.0 * std::max<std::size_t>(1, frames))) * gain;
            std::printf("  %-10s %6.1f dB RMS (before mastering)\n", patch.name.c_str(),
                        GainToDb(rms));
        }
        // Only the touched range is read and cleared. Zeroing it here matters because
        // RenderInstrument adds into the bus.
        for (std::size_t n = from; n < to; ++n) {
            mix.left[n] += bus.left[n] * gain;
            mix.right[n] += bus.right[n] * gain;
            if (toReverb > 0.0f) {
                reverbSend.left[n] += bus.left[n] * toReverb;
                reverbSend.right[n] += bus.right[n] * toReverb;
            }
            if (toEcho > 0.0f) {
                echoSend.left[n] += bus.left[n] * toEcho;
                echoSend.right[n] += bus.right[n] * toEcho;
            }
            bus.left[n] = 0.0f;
            bus.right[n] = 0.0f;
        }
    }

    EchoSettings echo = score.echo;
    if (score.echoBeats > 0.0) {
        // A beat length in samples divided by the rate gives seconds: 0.75 beats at 120 bpm is
        // 0.375 s.
        echo.seconds = score.echoBeats * tempo.BeatLength(0.0) / kSampleRate;
    }
    StereoBuffer echoes(total);
    EchoDelay(echo).Process(echoSend, echoes);
    float echoLevel = static_cast<float>(score.echoLevel);
    for (std::size_t n = 0; n < total; ++n) {
        mix.left[n] += echoes.left[n] * echoLevel;
        mix.right[n] += echoes.right[n] * echoLevel;
        // The echoes stand in the same room as the notes they repeat.
        reverbSend.left[n] += echoes.left[n] * echoLevel * 0.5f;
        reverbSend.right[n] += echoes.right[n] * echoLevel * 0.5f;
    }
    StereoBuffer wet(total);
    Reverb(score.reverb).Process(reverbSend, wet);
    float reverbLevel = static_cast<float>(score.reverbLevel);

    // Each channel gets its own filter, because a filter carries state from sample to sample.
    Filter lowLeft(FilterMode::Highpass), lowRight(FilterMode::Highpass);
    lowLeft.SetCutoff(score.highpass);
    lowRight.SetCutoff(score.highpass);
    for (std::size_t n = 0; n < total; ++n) {
        mix.left[n] = static_cast<float>(lowLeft.Process(mix.left[n] + wet.left[n] * reverbLevel));
        mix.right[n] =
            static_cast<float>(lowRight.Process(mix.right[n] + wet.right[n] * reverbLevel));
    }

    // The seam: what sounds past the end continues over the start.
    for (std::size_t n = frames; n < total; ++n) {
        // Frame n of the tail lands on frame n - frames, so the reverb and echo tails ring over
        // the loop's opening.
        mix.left[n - frames] += mix.left[n];
        mix.right[n - frames] += mix.right[n];
    }
    mix.Resize(frames);

    // Mastering runs after the fold, so loudness and peak are measured on the loop as it will
    // repeat.
    report.loudness = Mastering::Finish(mix, score.loudness, score.ceiling);
    report.peakDb = std::max(Mastering::PeakDb(mix.left), Mastering::PeakDb(mix.right));
    report.frames = static_cast<std::int64_t>(frames);
    return mix;
}

} // namespace mirelock::synth
