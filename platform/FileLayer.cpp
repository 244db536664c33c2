#include "platform/FileLayer.h"

#include "platform/NativeFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace mirelock {

namespace {

// CP932 lead bytes: the first byte of a double-byte character.
bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// CP932 trail bytes: what may follow a lead byte. A lead byte followed by anything else (a CR
// above all) is a stray byte on its own, so it cannot swallow the CR of a line end.
bool IsTrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

} // namespace

std::string FileRefusal::Describe() const {
    switch (kind) {
    case Kind::None:
        return {};
    case Kind::NotRegular:
        return "not a regular file";
    case Kind::TooLarge: {
        const std::string most = limit % (1024 * 1024) == 0
                                     ? std::to_string(limit / (1024 * 1024)) + " MiB"
                                     : std::to_string(limit) + " bytes";
        return std::to_string(size) + " bytes, over the " + most + " the game reads";
    }
    case Kind::Missing:
    case Kind::Unreadable:
        break;
    }
    return std::strerror(error);
}

int FileLayer::OpenRegularFile(const std::string &path, long long maxBytes, FileRefusal *refusal) {
    FileRefusal ignored;
    FileRefusal &why = refusal ? *refusal : ignored;
    why = FileRefusal{};
    if (path.empty()) {
        why.kind = FileRefusal::Kind::Missing;
        why.error = ENOENT;
        return -1;
    }
    return NativeFiles::OpenRegularFile(path, maxBytes, why);
}

bool FileLayer::ReadRegularFile(const std::string &path, long long maxBytes, std::string &out,
                                FileRefusal *refusal) {
    out.clear();
    const int fd = OpenRegularFile(path, maxBytes, refusal);
    if (fd < 0) {
        return false;
    }
    // Never more than maxBytes, even when the file grows while it is read.
    char chunk[65536];
    FileRefusal problem;
    while (true) {
        const long long n = NativeFiles::Read(fd, chunk, sizeof chunk);
        if (n < 0) {
            problem.kind = FileRefusal::Kind::Unreadable;
            problem.error = errno;
            break;
        }
        if (static_cast<long long>(out.size()) + n > maxBytes) {
            problem.kind = FileRefusal::Kind::TooLarge;
            problem.size = static_cast<long long>(out.size()) + n;
            problem.limit = maxBytes;
            break;
        }
        if (n == 0) {
            break;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    NativeFiles::Close(fd);
    if (problem) {
        out.clear();
        if (refusal) {
            *refusal = problem;
        }
        return false;
    }
    return true;
}

FileLayer::FileLayer(std::string root) : root(std::move(root)) {}

std::string FileLayer::Resolve(const std::string &path) const {
    if (root.empty() || NativeFiles::IsAbsolute(path)) {
        return path;
    }
    return root + "/" + path;
}

int FileLayer::OpenFile(const std::string &path) {
    OpenedFile opened;
    FileRefusal refusal;
    const std::string resolved = Resolve(path);
    if (!ReadRegularFile(resolved, kMaxListBytes, opened.bytes, &refusal)) {
        // A missing list is named by the game's own message; a refused one also needs the why.
        if (refusal.kind != FileRefusal::Kind::Missing) {
            std::fprintf(stderr, "mirelock: cannot read the list %s (%s)\n", resolved.c_str(),
                         refusal.Describe().c_str());
            std::fflush(stderr);
        }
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
        std::size_t width = 1;
        if (IsLeadByte(static_cast<unsigned char>(bytes[end])) && end + 1 < bytes.size() &&
            IsTrailByte(static_cast<unsigned char>(bytes[end + 1]))) {
            width = 2;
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

int FileLayer::ReplaceWhole(const std::string &path, const std::string &bytes,
                            Durability durability) {
    return NativeFiles::Replace(path, bytes, durability);
}

int FileLayer::CreateNumbered(const std::string &path, const std::string &bytes,
                              Durability durability, std::string &written) {
    // More than any player takes in one second: a folder this full of one name has something
    // else filling it.
    constexpr int kMostNumbers = 9999;
    const std::size_t separator = NativeFiles::LastSeparator(path);
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || dot <= nameStart) {
        dot = path.size(); // no extension (a leading dot names a hidden file, not one)
    }
    const auto names = [&](int number) -> std::string {
        if (number == 1) {
            return path;
        }
        if (number > kMostNumbers) {
            return {};
        }
        return path.substr(0, dot) + "-" + std::to_string(number) + path.substr(dot);
    };
    return NativeFiles::CreateNew(names, bytes, durability, written);
}

bool FileLayer::WriteFile(const std::string &path, const std::string &bytes) {
    const std::string target = Resolve(path);
    const int error = ReplaceWhole(target, bytes, Durability::Quick);
    if (error == 0) {
        return true;
    }
    // An old file left in place would pass for this run's.
    const bool oldOneThere = NativeFiles::IsRegularFile(target);
    const bool removed = oldOneThere && NativeFiles::RemoveFile(target);
    std::fprintf(stderr, "mirelock: cannot write %s (%s)%s\n", target.c_str(), std::strerror(error),
                 oldOneThere && !removed ? "; the one there is from an earlier run" : "");
    std::fflush(stderr);
    return false;
}

} // namespace mirelock
