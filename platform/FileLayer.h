#pragma once

// Plain stdio file access shared by every platform backend: the resource lists are read line
// by line with the list format's own line rule (only CR LF ends a line), and the sound load
// report is written whole. Backends forward their file operations here so that the real game
// and the tests read lists exactly alike.

#include <map>
#include <string>

namespace mirelock {

class FileLayer {
public:
    // root is prepended to relative paths (empty: the working directory).
    explicit FileLayer(std::string root = "");

    int OpenFile(const std::string &path);
    bool AtEndOfFile(int file) const;
    int ReadLine(int file, char *buffer, int size);
    void CloseFile(int file);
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
