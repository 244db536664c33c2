#include "platform/FileLayer.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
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

// The file a path finally names: symbolic links followed to their target (a dotfile manager
// keeps the player's files as links into its own folder). A link that points nowhere names the
// file to be made; a loop of links is left as it is, for the write to fail on.
std::string FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return path;
        }
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1,
                           '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            return path;
        }
        target.resize(static_cast<std::size_t>(length));
        if (target[0] != '/') {
            const std::size_t slash = path.rfind('/');
            target = slash == std::string::npos ? target : path.substr(0, slash + 1) + target;
        }
        path = target;
    }
    return path;
}

constexpr char kTemporaryLetters[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporarySuffix = 6; // "name.XXXXXX", as mkstemp names them

// Whether a suffix is one of ours: six letters and digits, with a capital, a small letter and a
// digit among them, which no word a player would give a copy ("backup", "old") has.
bool IsTemporarySuffix(const std::string &suffix) {
    if (suffix.size() != kTemporarySuffix ||
        suffix.find_first_not_of(kTemporaryLetters) != std::string::npos) {
        return false;
    }
    bool capital = false, small = false, digit = false;
    for (const char c : suffix) {
        capital = capital || (c >= 'A' && c <= 'Z');
        small = small || (c >= 'a' && c <= 'z');
        digit = digit || (c >= '0' && c <= '9');
    }
    return capital && small && digit;
}

bool IsTemporaryOf(const std::string &entry, const std::string &name) {
    return entry.size() == name.size() + 1 + kTemporarySuffix &&
           entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '.' &&
           IsTemporarySuffix(entry.substr(name.size() + 1));
}

// Removes the temporary files of name that a killed run left in folder. A writer holds a lock
// on its temporary file until it has renamed it, so one that is still being written (by
// another game started in the same folder) is left alone.
void ClearLeftovers(const std::string &folder, const std::string &name) {
    DIR *entries = opendir(folder.c_str());
    if (!entries) {
        return;
    }
    while (const dirent *entry = readdir(entries)) {
        if (!IsTemporaryOf(entry->d_name, name)) {
            continue;
        }
        const int fd = openat(dirfd(entries), entry->d_name,
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat info {};
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            unlinkat(dirfd(entries), entry->d_name, 0);
        }
        close(fd);
    }
    closedir(entries);
}

// Creates a new temporary file for name in folder, open for writing; -1 with errno set.
int CreateTemporary(const std::string &folder, const std::string &name, std::string &temporary) {
    // Not mkstemp: a new file is to get the usual permissions (what the umask allows), as a
    // file written directly would.
    // 64 bits wide everywhere: the page's and Windows' long has 32, where the shift below would
    // leave no randomness and no name would ever be one of ours.
    static std::uint64_t counter = 0;
    std::uint64_t seed = static_cast<std::uint64_t>(getpid()) * 2654435761u ^
                         reinterpret_cast<std::uintptr_t>(&temporary) ^ ++counter * 40503u;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        std::string suffix;
        for (std::size_t i = 0; i < kTemporarySuffix; ++i) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            suffix += kTemporaryLetters[(seed >> 33) % (sizeof kTemporaryLetters - 1)];
        }
        if (!IsTemporarySuffix(suffix)) {
            continue; // the next run must be able to tell it for a leftover
        }
        temporary = folder + "/" + name + "." + suffix;
        const int fd =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST; // every name tried was taken
    return -1;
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
    const auto refuse = [&why, maxBytes](const struct stat *info, int error) {
        if (info && !S_ISREG(info->st_mode)) {
            why.kind = FileRefusal::Kind::NotRegular;
        } else if (info) {
            why.kind = FileRefusal::Kind::TooLarge;
            why.size = info->st_size;
            why.limit = maxBytes;
        } else {
            why.kind = error == ENOENT || error == ENOTDIR ? FileRefusal::Kind::Missing
                                                           : FileRefusal::Kind::Unreadable;
            why.error = error;
        }
        return -1;
    };
    // Looked at before it is opened, so that no device is ever opened; and again through the
    // descriptor, in case the file was swapped for something else in between. Non-blocking:
    // opening a FIFO without a writer would otherwise wait forever.
    struct stat info {};
    if (path.empty()) {
        return refuse(nullptr, ENOENT);
    }
    if (stat(path.c_str(), &info) != 0) {
        return refuse(nullptr, errno);
    }
    if (!RegularAndSmallEnough(info, maxBytes)) {
        return refuse(&info, 0);
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return refuse(nullptr, errno);
    }
    if (fstat(fd, &info) != 0 || !RegularAndSmallEnough(info, maxBytes)) {
        close(fd);
        return refuse(&info, 0);
    }
    // A regular file never blocks; the readers (libraries among them) expect blocking reads.
    const int flags = fcntl(fd, F_GETFL);
    if (flags != -1) {
        fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    return fd;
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
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) {
            continue;
        }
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
    close(fd);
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
    if (root.empty() || (!path.empty() && path[0] == '/')) {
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

int FileLayer::ReplaceFile(const std::string &path, const std::string &bytes,
                           Durability durability) {
    const std::string target = FollowLinks(path);
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) {
        return EISDIR;
    }
    ClearLeftovers(folder.empty() ? "/" : folder, name);
    if (target != path) {
        // A game that wrote beside the link rather than through it left its leftovers there.
        const std::size_t linkSlash = path.rfind('/');
        ClearLeftovers(linkSlash == std::string::npos ? "." : path.substr(0, linkSlash + 1),
                       linkSlash == std::string::npos ? path : path.substr(linkSlash + 1));
    }
    std::string temporary;
    const int fd = CreateTemporary(folder, name, temporary);
    if (fd < 0) {
        return errno;
    }
    // Held until the rename: the mark of a temporary file still being written.
    flock(fd, LOCK_EX | LOCK_NB);
    int error = 0;
    struct stat old {};
    if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        fchmod(fd, old.st_mode & 07777); // the player's permissions stay
    }
    if (!WriteAll(fd, bytes)) {
        error = errno != 0 ? errno : EIO;
    }
    // On the disk before the rename, so that the name never points at an empty file.
    if (error == 0 && durability == Durability::Durable && fsync(fd) != 0) {
        error = errno;
    }
    if (error == 0 && std::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        unlink(temporary.c_str());
    }
    if (close(fd) != 0 && error == 0) {
        error = errno; // already renamed: the data may not all be on the disk
    }
    return error;
}

bool FileLayer::WriteFile(const std::string &path, const std::string &bytes) {
    const std::string target = Resolve(path);
    const int error = ReplaceFile(target, bytes, Durability::Quick);
    if (error == 0) {
        return true;
    }
    // An old file left in place would pass for this run's.
    struct stat info {};
    const bool oldOneThere = stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    const bool removed = oldOneThere && unlink(FollowLinks(target).c_str()) == 0;
    std::fprintf(stderr, "mirelock: cannot write %s (%s)%s\n", target.c_str(), std::strerror(error),
                 oldOneThere && !removed ? "; the one there is from an earlier run" : "");
    std::fflush(stderr);
    return false;
}

} // namespace mirelock
