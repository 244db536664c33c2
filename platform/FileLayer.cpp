#include "platform/FileLayer.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace mirelock {

namespace {

// CP932 lead bytes: the first byte of a double-byte character.
bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool ReadWhole(const std::string &path, std::string &out) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false; // a directory or a missing file cannot be read as a list
    }
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return false;
    }
    out.clear();
    char chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        out.append(chunk, n);
    }
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

} // namespace

FileLayer::FileLayer(std::string root) : root(std::move(root)) {}

std::string FileLayer::Resolve(const std::string &path) const {
    if (root.empty() || (!path.empty() && path[0] == '/')) {
        return path;
    }
    return root + "/" + path;
}

int FileLayer::OpenFile(const std::string &path) {
    OpenedFile opened;
    if (!ReadWhole(Resolve(path), opened.bytes)) {
        return 0;
    }
    int handle = nextHandle++;
    files.emplace(handle, std::move(opened));
    return handle;
}

bool FileLayer::AtEndOfFile(int file) const {
    auto it = files.find(file);
    return it == files.end() || it->second.position >= it->second.bytes.size();
}

int FileLayer::ReadLine(int file, char *buffer, int size) {
    auto it = files.find(file);
    if (it == files.end() || size < 2) {
        if (size > 0) {
            buffer[0] = '\0';
        }
        return 0;
    }
    const std::string &bytes = it->second.bytes;
    std::size_t &pos = it->second.position;
    const std::size_t limit = static_cast<std::size_t>(size - 1);

    // Walk character by character so that a cut line never splits a double-byte character.
    std::size_t end = pos;
    bool lineEnd = false;
    while (end < bytes.size()) {
        if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') {
            lineEnd = true;
            break;
        }
        std::size_t width = IsLeadByte(static_cast<unsigned char>(bytes[end])) ? 2 : 1;
        if (end + width > bytes.size()) {
            width = bytes.size() - end; // a lone lead byte at the very end of the file
        }
        if (end - pos + width > limit) {
            break;
        }
        end += width;
    }
    std::size_t length = end - pos;
    std::memcpy(buffer, bytes.data() + pos, length);
    buffer[length] = '\0';
    pos = end + (lineEnd ? 2 : 0);
    return static_cast<int>(length);
}

void FileLayer::CloseFile(int file) {
    files.erase(file);
}

bool FileLayer::WriteFile(const std::string &path, const std::string &bytes) {
    std::FILE *f = std::fopen(Resolve(path).c_str(), "wb");
    if (!f) {
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fclose(f) == 0) && ok;
    return ok;
}

} // namespace mirelock
