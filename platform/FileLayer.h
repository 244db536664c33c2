#pragma once

// Plain file access shared by every platform backend: the resource lists are read line by line
// with the list format's own line rule (only CR LF ends a line), and the sound load report is
// written whole. Backends forward their file operations here so that the real game and the
// tests read lists exactly alike.
//
// Whatever the lists name (or whatever stands where a list should be) may be a FIFO, a device,
// a folder or a huge sparse file. Every file the game reads is opened through OpenRegularFile:
// it never blocks, refuses what is not a regular file, and refuses files larger than the game
// could ever need, so that no such file can freeze the start or eat the memory.

#include <map>
#include <string>

namespace mirelock {

class FileLayer {
public:
    // The largest list read: the game's own are a few kilobytes.
    static constexpr long long kMaxListBytes = 1024 * 1024;
    // The largest picture or sound file read: the game's own are at most a few megabytes.
    static constexpr long long kMaxMediaBytes = 64LL * 1024 * 1024;

    // root is prepended to relative paths (empty: the working directory).
    explicit FileLayer(std::string root = "");

    // Opens path for reading when it is a regular file of at most maxBytes, without ever
    // waiting on it (a FIFO without a writer, a device). A descriptor for the caller to close,
    // or -1 when the file is missing, unreadable, not a regular file or too large.
    static int OpenRegularFile(const std::string &path, long long maxBytes);
    // The whole of such a file; false (out empty) when it is refused or cannot be read.
    static bool ReadRegularFile(const std::string &path, long long maxBytes, std::string &out);

    int OpenFile(const std::string &path);
    bool AtEndOfFile(int file) const;
    int ReadLine(int file, char *buffer, int size);
    void CloseFile(int file);
    // Replaces the file whole: the bytes go to a temporary file beside it, which is renamed over
    // it, so the file is never seen half-written. When that fails, the old file must not stay
    // looking current: it is removed where possible, and one line on stderr says what happened.
    bool WriteFile(const std::string &path, const std::string &bytes);

    // The path as the backend should hand it to a library (root applied).
    std::string Resolve(const std::string &path) const;

private:
    struct OpenedFile {
        std::string bytes;
        std::size_t position = 0;
    };
    std::string root;
    std::map<int, OpenedFile> files;
    int nextHandle = 1;
};

} // namespace mirelock
