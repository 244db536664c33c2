#pragma once

// A complete resource set for driving the game on the recording backend: every picture the
// scenes draw (as PNG headers of the sizes the art uses, which the fake reads), every sound
// name, and the two lists, written under resource/ of a temporary folder.

#include "support/TempDir.h"

#include <string>

namespace mirelock::test {

// Writes resource/config/image.txt, resource/config/sound.txt and the files they name.
void WriteGameResources(const TempDir &dir);

// The size one frame of a test picture has (for tests that compute hot spots).
struct TestImage {
    const char *nameField; // as written in the list, with its grid prefix
    int width;             // of the whole file
    int height;
};

} // namespace mirelock::test
