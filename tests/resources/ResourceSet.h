#pragma once

// The game's own resource lists, with every path made absolute, so that a test's copy can point
// single rows elsewhere (a broken file, a FIFO, a huge file) and be written into a temporary
// folder as resource/config/image.txt and sound.txt, or wherever the test wants them.

#include "support/TempDir.h"

#include <string>
#include <utility>
#include <vector>

namespace mirelock::test {

// A whole file as bytes ("" when it cannot be read).
std::string ReadWholeFile(const std::string &path);

// The generated resources of this build (the folder that holds resource/).
std::string BuiltResourceRoot();

struct ResourceSet {
    using Rows = std::vector<std::pair<std::string, std::string>>; // name field, path
    Rows images;
    Rows sounds;
    std::string lineEnd = "\r\n";
    std::string extraImageLines;
    std::string extraSoundLines;

    ResourceSet();
    // Points every row of name (the name field with or without its grid prefix) at path.
    static void SetPath(Rows &rows, const std::string &name, const std::string &path);
    // Writes the two lists into configDirectory (relative to dir).
    void Write(const TempDir &dir, const std::string &configDirectory = "config") const;
};

} // namespace mirelock::test
