#pragma once

// The recording backend: deterministic and headless, assembled from the recording parts.
// Tests script the input frame by frame (ScriptedInput), set the clock (FixedClock) and the
// dice (FixedRandom), and afterwards read back every draw (RecordingVideo) and sound
// (RecordingAudio) the game asked for. Files are read from a root directory (a test's
// temporary folder). The parts' recordings are reachable under their old names here, so a
// test reads `platform.sounds` rather than a part's member.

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
    std::string message; // CP932, as the game passed it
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

    // ---- scripting ----
    void SetKey(int scanCode, bool down) { input.SetKey(scanCode, down); }
    void SetButtons(int mask) { input.SetButtons(mask); }
    void AddWheelNotches(int notches) { input.AddWheelNotches(notches); }
    void SetPointer(int x, int y) { input.SetPointer(x, y); }
    void SetWindowClosed(bool closed) { input.SetWindowClosed(closed); }
    void SetLocalTime(const DateTime &time) { clock.SetLocalTime(time); }
    // Queued dice results; when the queue is empty Random answers from a fixed sequence.
    void QueueRandom(int value) { dice.Queue(value); }
    void SetScreenshotResult(int result) { video.SetScreenshotResult(result); }

    // ---- recordings ----
    std::vector<DrawCall> &draws = video.draws;
    std::vector<DrawCall> &lastFrame = video.lastFrame;
    std::vector<std::string> &screenshots = video.screenshots;
    std::map<int, FakeFont> &fonts = video.fonts;
    std::map<int, std::string> &imagePaths = video.imagePaths;
    std::vector<SoundCall> &sounds = audio.sounds;
    std::map<int, std::string> &soundPaths = audio.soundPaths;
    std::map<int, int> &soundVolumes = audio.soundVolumes;
    std::map<int, bool> &soundPlaying = audio.soundPlaying;
    std::map<std::string, std::string> writtenFiles; // path as asked to its bytes
    const int &presents = video.presents;
    const int &pumps = input.pumps;

    std::vector<DrawCall> FindDraws(const std::string &op, const std::string &pathPart = "") const {
        return video.FindDraws(op, pathPart);
    }

    bool WriteFile(const std::string &path, const std::string &bytes) override;
    [[noreturn]] void FatalError(const std::string &message) override;
};

} // namespace mirelock
