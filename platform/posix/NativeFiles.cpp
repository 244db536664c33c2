// The POSIX side of the file layer: Linux and the web page.

#include "platform/NativeFiles.h"

#include "platform/TemporaryName.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mirelock {

namespace {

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

// Removes the temporary files of name that a killed run left in folder. A writer holds a lock
// on its temporary file until it has renamed it, so one that is still being written (by
// another game started in the same folder) is left alone.
void ClearLeftovers(const std::string &folder, const std::string &name) {
    DIR *entries = opendir(folder.c_str());
    if (!entries) {
        return;
    }
    while (const dirent *entry = readdir(entries)) {
        if (!TemporaryName::IsTemporaryOf(entry->d_name, name)) {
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
    TemporaryName names(static_cast<std::uint64_t>(getpid()), &temporary);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        temporary = folder + "/" + names.Next(name);
        const int fd =
            open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST; // every name tried was taken
    return -1;
}

// A file's bytes in a temporary file beside it, for Replace and CreateNew to put in place:
// the leftovers of killed runs cleared first, and the new one locked until it has its name.
struct Temporary {
    Temporary(const std::string &folder, const std::string &name) {
        ClearLeftovers(folder.empty() ? "/" : folder, name);
        // Between its making and its locking, another writer clearing leftovers may take the new
        // file for one (it holds the lock then) and remove it: a file taken so is let go for that
        // writer to remove, and another made.
        for (int attempt = 0; attempt < 100; ++attempt) {
            fd = CreateTemporary(folder, name, path);
            if (fd < 0) {
                error = errno;
                return;
            }
            // The lock is the mark of a temporary file still being written (a file system
            // without locks has no such marks, and no writer clears anything there).
            struct stat info {};
            const bool taken = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
            if (!taken && fstat(fd, &info) == 0 && info.st_nlink > 0) {
                return;
            }
            close(fd);
            fd = -1;
        }
        error = EAGAIN;
    }
    Temporary(const Temporary &) = delete;
    Temporary &operator=(const Temporary &) = delete;

    // Writes all of bytes; durable: on the disk before it takes a name, so that the name never
    // points at an empty file. 0, or the errno.
    int Write(const std::string &bytes, Durability durability) {
        if (error == 0 && !WriteAll(fd, bytes)) {
            error = errno != 0 ? errno : EIO;
        }
        if (error == 0 && durability == Durability::Durable && fsync(fd) != 0) {
            error = errno;
        }
        return error;
    }

    // Done with it: the temporary name removed unless it was renamed (moved), the file closed.
    // The first error: the one given, else the closing's.
    int Finish(int failure, bool moved) {
        if (fd < 0) {
            return failure != 0 ? failure : error;
        }
        if (!moved) {
            unlink(path.c_str());
        }
        const int closed = close(fd) == 0 ? 0 : errno; // an error: the data may not all be there
        fd = -1;
        return failure != 0 ? failure : closed;
    }

    ~Temporary() { Finish(0, false); }

    std::string path;
    int fd = -1;
    int error = 0;
};

} // namespace

int NativeFiles::OpenRegularFile(const std::string &path, long long maxBytes, FileRefusal &why) {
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

long long NativeFiles::Read(int file, char *buffer, std::size_t size) {
    while (true) {
        const ssize_t n = read(file, buffer, size);
        if (n >= 0 || errno != EINTR) {
            return n;
        }
    }
}

void NativeFiles::Close(int file) {
    close(file);
}

int NativeFiles::Replace(const std::string &path, const std::string &bytes, Durability durability) {
    const std::string target = FollowLinks(path);
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) {
        return EISDIR;
    }
    if (target != path) {
        // A game that wrote beside the link rather than through it left its leftovers there.
        const std::size_t linkSlash = path.rfind('/');
        ClearLeftovers(linkSlash == std::string::npos ? "." : path.substr(0, linkSlash + 1),
                       linkSlash == std::string::npos ? path : path.substr(linkSlash + 1));
    }
    Temporary written(folder, name);
    struct stat old {};
    if (written.fd >= 0 && stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        fchmod(written.fd, old.st_mode & 07777); // the player's permissions stay
    }
    int error = written.Write(bytes, durability);
    if (error == 0 && std::rename(written.path.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    return written.Finish(error, error == 0);
}

int NativeFiles::CreateNew(const std::function<std::string(int)> &names, const std::string &bytes,
                           Durability durability, std::string &taken) {
    const std::string first = names(1);
    const std::size_t slash = first.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : first.substr(0, slash);
    const std::string name = slash == std::string::npos ? first : first.substr(slash + 1);
    if (name.empty()) {
        return EISDIR;
    }
    Temporary written(folder, name);
    int error = written.Write(bytes, durability);
    for (int number = 1; error == 0; ++number) {
        taken = names(number);
        if (taken.empty()) {
            return written.Finish(EEXIST, false);
        }
        // A second name for the finished file, made only where nothing has the name yet: what
        // rename cannot promise. The temporary name then goes.
        if (link(written.path.c_str(), taken.c_str()) == 0) {
            return written.Finish(0, false);
        }
        error = errno == EEXIST ? 0 : errno;
        if (error == EMLINK || error == EPERM || error == ENOSYS || error == EOPNOTSUPP) {
            // A file system without such names (the page's, FAT): the name is taken by an empty
            // file first, and only that is replaced.
            const int fd =
                open(taken.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
            if (fd < 0) {
                error = errno == EEXIST ? 0 : errno;
                continue;
            }
            close(fd);
            error = std::rename(written.path.c_str(), taken.c_str()) == 0 ? 0 : errno;
            if (error != 0) {
                unlink(taken.c_str());
                taken.clear();
            }
            return written.Finish(error, error == 0);
        }
    }
    taken.clear();
    return written.Finish(error, false);
}

bool NativeFiles::IsReadOnly(const std::string &path) {
    // The permissions themselves, not only access(): root may write any file, but a file whose
    // every write permission was taken away was made read-only on purpose.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) {
        return false;
    }
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           (access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EPERM));
}

bool NativeFiles::IsRegularFile(const std::string &path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool NativeFiles::RemoveFile(const std::string &path) {
    return unlink(FollowLinks(path).c_str()) == 0;
}

int NativeFiles::MakeFolders(const std::string &folder) {
    // Each missing folder on the way, private to the player as configuration folders are.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return errno;
        }
        if (slash == std::string::npos) {
            return 0;
        }
    }
}

bool NativeFiles::IsAbsolute(const std::string &path) {
    return !path.empty() && path[0] == '/';
}

std::size_t NativeFiles::LastSeparator(const std::string &path) {
    return path.rfind('/');
}

} // namespace mirelock
