#include "platform/FileLayer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool RegularAndSmallEnough(const struct stat &info, long long maxBytes) {
    return S_ISREG(info.st_mode) && info.st_size >= 0 && info.st_size <= maxBytes;
}

// Writes all of bytes to fd, going on after partial writes and interruptions.
bool WriteAll(int fd, const std::string &bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

int FileLayer::OpenRegularFile(const std::string &path, long long maxBytes) {
    // Looked at before it is opened, so that no device is ever opened; and again through the
    // descriptor, in case the file was swapped for something else in between. Non-blocking:
    // opening a FIFO without a writer would otherwise wait forever.
    struct stat info {};
    if (path.empty() || stat(path.c_str(), &info) != 0 || !RegularAndSmallEnough(info, maxBytes)) {
        return -1;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (fstat(fd, &info) != 0 || !RegularAndSmallEnough(info, maxBytes)) {
        close(fd);
        return -1;
    }
    // A regular file never blocks; the readers (libraries among them) expect blocking reads.
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1) {
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
}

bool FileLayer::ReadRegularFile(const std::string &path, long long maxBytes, std::string &out) {
    out.clear();
    const int fd = OpenRegularFile(path, maxBytes);
    if (fd < 0) {
        return false;
    }
    // Never more than maxBytes, even when the file grows while it is read.
    char chunk[65536];
    bool ok = true;
    while (true) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 || static_cast<long long>(out.size()) + n > maxBytes) {
            ok = false;
            break;
        }
        if (n == 0) {
            break;
        }
        out.append(chunk, static_cast<std::size_t>(n));
    }
    close(fd);
    if (!ok) {
        out.clear();
    }
    return ok;
}

FileLayer::FileLayer(std::string root) : root(std::move(root)) {}

std::string FileLayer::Resolve(const std::string &path) const {
    if (root.empty() || (!path.empty() && path[0] == '/')) {
        return path;
    }
    return root + "/" + path;
}

int FileLayer::OpenFile(const std::string &path) {
    OpenedFile opened;
    if (!ReadRegularFile(Resolve(path), kMaxListBytes, opened.bytes)) {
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

bool FileLayer::WriteFile(const std::string &path, const std::string &bytes) {
    const std::string target = Resolve(path);
    // The temporary file sits in the same folder, so the rename is atomic; the process id in
    // its name keeps two games started in the same folder apart. One left behind by a game
    // that was killed while writing is replaced.
    const std::string temporary = target + "." + std::to_string(getpid()) + ".part";
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    int fd = open(temporary.c_str(), flags, 0666);
    if (fd < 0 && errno == EEXIST && unlink(temporary.c_str()) == 0) {
        fd = open(temporary.c_str(), flags, 0666);
    }
    int error = errno;
    bool written = false;
    if (fd >= 0) {
        written = WriteAll(fd, bytes);
        error = errno;
        if (close(fd) != 0 && written) {
            written = false;
            error = errno;
        }
        if (written && std::rename(temporary.c_str(), target.c_str()) != 0) {
            written = false;
            error = errno;
        }
        if (!written) {
            unlink(temporary.c_str());
        }
    }
    if (written) {
        return true;
    }
    // An old file left in place would pass for this run's.
    struct stat info {};
    const bool oldOneThere = stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    const bool removed = oldOneThere && unlink(target.c_str()) == 0;
    std::fprintf(stderr, "mirelock: cannot write %s (%s)%s\n", target.c_str(), std::strerror(error),
                 oldOneThere && !removed ? "; the one there is from an earlier run" : "");
    std::fflush(stderr);
    return false;
}

} // namespace mirelock
