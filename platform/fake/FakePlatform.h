#pragma once

// The recording backend: deterministic and headless, assembled from the recording parts.
// Tests script the input frame by frame (ScriptedInput), set the clock (FixedClock) and the
// dice (FixedRandom), and afterwards read back every draw (RecordingVideo) and sound
// (RecordingAudio) the game asked for, each from the part that owns it (`platform.video.draws`,
// `platform.audio.sounds`). Files are read from a root directory (a test's temporary folder).

#include "platform/FileLayer.h"
#include "platform/ModularPlatform.h"
#include "platform/fake/FixedClock.h"
#include "platform/fake/FixedRandom.h"
#include "platform/fake/RecordingAudio.h"
#include "platform/fake/RecordingVideo.h"
#include "platform/fake/ScriptedInput.h"

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace mirelock {

// What FatalError throws in tests instead of ending the process.
struct FatalExit : std::runtime_error {
    FatalExit(int code, std::string message)
        : std::runtime_error("fatal error"), code(code), message(std::move(message)) {}
    int code;
    std::string message; // as the game passed it
};

class FakePlatform final : public ModularPlatform {
public:
    explicit FakePlatform(std::string root = "");
    FakePlatform(const FakePlatform &) = delete;
    FakePlatform &operator=(const FakePlatform &) = delete;

    // ---- the parts ----
    FileLayer files;
    ScriptedInput input;
    RecordingVideo video;
    RecordingAudio audio;
    FixedClock clock;
    FixedRandom dice;

    // ---- recordings of the platform itself ----
    std::map<std::string, std::string> writtenFiles; // path as asked to its bytes

    bool WriteFile(const std::string &path, const std::string &bytes) override;
    [[noreturn]] void FatalError(const std::string &message) override;
};

} // namespace mirelock
