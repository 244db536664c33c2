/*
 * Builds the recording backend from its parts, keeps a copy of each file written, and throws
 * FatalExit where a real backend would exit.
 */
#include "platform/fake/FakePlatform.h"

namespace mirelock {

// files is declared before video and audio, so it is built before they take it.
FakePlatform::FakePlatform(std::string root) : files(std::move(root)), video(files), audio(files) {
    Assemble({&files, &input, &video, &audio, &clock, &dice});
}

bool FakePlatform::WriteFile(const std::string &path, const std::string &bytes) {
    const bool written = ModularPlatform::WriteFile(path, bytes);
    if (written) {
        // Only writes that succeeded are recorded.
        writtenFiles[path] = bytes;
    }
    return written;
}

void FakePlatform::FatalError(const std::string &message) {
    throw FatalExit(1, message);
}

} // namespace mirelock
