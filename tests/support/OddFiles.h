#pragma once

// Things a path can name that are there but are no regular files the game could read, each of
// which would hang or flood a reader that opened it as a file: on POSIX systems a FIFO nobody
// writes to and an endless device, on Windows devices and a named pipe whose server waits.

#include "support/TempDir.h"

#include <string>
#include <vector>

namespace mirelock::test {

class OddFiles {
public:
    // Makes what has to be made (in dir where it can be).
    explicit OddFiles(const TempDir &dir);
    ~OddFiles();
    OddFiles(const OddFiles &) = delete;
    OddFiles &operator=(const OddFiles &) = delete;

    // Their paths, absolute or relative to dir.
    const std::vector<std::string> &Paths() const { return paths; }

private:
    std::vector<std::string> paths;
    void *held = nullptr; // what stays open for as long as they are needed
};

} // namespace mirelock::test
