#pragma once

// Sounds written for the sound tests, the outputs they run on, and waiting on what plays.

#include "platform/sdl/SoundOutput.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace mirelock::test {

constexpr int kRate = 44100;
constexpr int kWav = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
constexpr int kOgg = SF_FORMAT_OGG | SF_FORMAT_VORBIS;

// Sample i of a ramp is i + 1: every sample differs and none is silent, so a sample heard in
// the output tells exactly which position of the sound was playing.
std::vector<short> Ramp(int frames);
std::vector<short> Tone(int frames, int channels);
// Writes the interleaved samples at kRate; a failure fails the test.
void WriteSound(const std::string &path, int format, int channels,
                const std::vector<short> &samples);

// Polls until the condition holds or two seconds have passed.
bool WaitFor(const std::function<bool()> &condition);
void Sleep(int milliseconds);

enum class Output { OpenAl, Sdl };
std::unique_ptr<SoundOutput> Open(Output output);
std::string OutputName(const testing::TestParamInfo<Output> &info);
void PrintTo(Output output, std::ostream *out);

} // namespace mirelock::test
