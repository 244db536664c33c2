// The Windows side of the file layer: UTF-8 paths handed to the wide-character calls, Windows'
// errors told as errno values, descriptors of the C runtime for the readers (libraries among
// them) that take one.

#include "platform/NativeFiles.h"

#include "platform/TemporaryName.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <functional>
#include <io.h>
#include <windows.h>

namespace mirelock {

namespace {

int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_INVALID_NAME:
        return EINVAL;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    default:
        return EIO;
    }
}

int LastErrno() {
    return ErrnoOf(GetLastError());
}

// path as Windows' calls take it; false when it is no UTF-8 (or holds a NUL), which no file's
// name can be.
bool Wide(const std::string &path, std::wstring &wide) {
    wide.clear();
    if (path.empty()) {
        return true;
    }
    const int size = static_cast<int>(path.size());
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
    if (length <= 0 || path.find('\0') != std::string::npos) {
        return false;
    }
    wide.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), length);
    return true;
}

std::string Narrow(const wchar_t *wide) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) {
        return {};
    }
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, narrow.data(), length, nullptr, nullptr);
    narrow.pop_back(); // the NUL
    return narrow;
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// How much of path is its root, which is never made: "C:\", "\\server\share\", "\" or nothing.
std::size_t RootLength(const std::string &path) {
    if (path.size() >= 2 && path[1] == ':') {
        return path.size() > 2 && IsSeparator(path[2]) ? 3 : 2;
    }
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        const std::size_t server = path.find_first_of("/\\", 2);
        const std::size_t share =
            server == std::string::npos ? server : path.find_first_of("/\\", server + 1);
        return share == std::string::npos ? path.size() : share + 1;
    }
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

bool IsDevicePath(const std::wstring &path) {
    const DWORD length = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(length, L'\0');
    if (length == 0 || GetFullPathNameW(path.c_str(), length, full.data(), nullptr) >= length) {
        return false;
    }
    return full.compare(0, 4, L"\\\\.\\") == 0;
}

long long SizeOf(DWORD high, DWORD low) {
    return static_cast<long long>((static_cast<unsigned long long>(high) << 32) | low);
}

// Writes all of bytes, in pieces a DWORD can count.
bool WriteAll(HANDLE file, const std::string &bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, piece, &written, nullptr) || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

// Removes the temporary files of name that a killed run left in the folder (folder ends with its
// separator, or is empty for the working folder). A writer holds its temporary file open until
// it has renamed it, so one that is still being written (by another game started in the same
// folder) cannot be opened alone, and is left alone.
void ClearLeftovers(const std::string &folder, const std::string &name) {
    std::wstring pattern;
    if (!Wide(folder + name + ".*", pattern)) {
        return;
    }
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::string found = Narrow(entry.cFileName);
        std::wstring leftover;
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
            !TemporaryName::IsTemporaryOf(found, name) || !Wide(folder + found, leftover)) {
            continue;
        }
        const HANDLE file =
            CreateFileW(leftover.c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                        FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

// Creates a new temporary file for name in folder, open for writing and open to nothing else
// but its rename; INVALID_HANDLE_VALUE with the errno in error.
HANDLE CreateTemporary(const std::string &folder, const std::string &name, std::wstring &temporary,
                       int &error) {
    TemporaryName names(GetCurrentProcessId(), &temporary);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (!Wide(folder + names.Next(name), temporary)) {
            error = EILSEQ;
            return INVALID_HANDLE_VALUE;
        }
        const HANDLE file =
            CreateFileW(temporary.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr,
                        CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            return file;
        }
        error = LastErrno();
        if (error != EEXIST) {
            return INVALID_HANDLE_VALUE;
        }
    }
    return INVALID_HANDLE_VALUE; // every name tried was taken
}

// Writes bytes to a temporary file beside the names and moves it onto the first of names(1),
// names(2), ... that the move (with moveFlags) takes, going on to the next only where a name is
// taken; names gives an empty name when there is none left. 0 with the name in taken, or the
// errno.
int PutInPlace(const std::function<std::string(int)> &names, const std::string &bytes,
               Durability durability, DWORD moveFlags, std::string &taken) {
    const std::string first = names(1);
    const std::size_t slash = first.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? "" : first.substr(0, slash + 1);
    const std::string name = first.substr(folder.size());
    if (name.empty()) {
        return EISDIR;
    }
    std::wstring target;
    if (!Wide(first, target)) {
        return EILSEQ;
    }
    ClearLeftovers(folder, name);
    std::wstring temporary;
    int error = 0;
    const HANDLE file = CreateTemporary(folder, name, temporary, error);
    if (file == INVALID_HANDLE_VALUE) {
        return error;
    }
    // Held open until the move: the mark of a temporary file still being written.
    if (!WriteAll(file, bytes)) {
        error = LastErrno();
    }
    // On the disk before the move, so that the name never points at an empty file.
    const bool durable = durability == Durability::Durable;
    if (error == 0 && durable && !FlushFileBuffers(file)) {
        error = LastErrno();
    }
    const DWORD move = moveFlags | (durable ? MOVEFILE_WRITE_THROUGH : 0);
    for (int number = 1; error == 0; ++number) {
        taken = names(number);
        if (taken.empty()) {
            error = EEXIST;
        } else if (!Wide(taken, target)) {
            error = EILSEQ;
        } else if (!MoveFileExW(temporary.c_str(), target.c_str(), move)) {
            error = LastErrno();
            if (error == EEXIST && !(moveFlags & MOVEFILE_REPLACE_EXISTING)) {
                error = 0; // taken: the next name
                continue;
            }
        } else {
            break;
        }
    }
    CloseHandle(file);
    if (error != 0) {
        DeleteFileW(temporary.c_str());
        taken.clear();
    }
    return error;
}

} // namespace

int NativeFiles::OpenRegularFile(const std::string &path, long long maxBytes, FileRefusal &why) {
    const auto refuse = [&why](int error) {
        why.kind = error == ENOENT || error == ENOTDIR ? FileRefusal::Kind::Missing
                                                       : FileRefusal::Kind::Unreadable;
        why.error = error;
        return -1;
    };
    const auto refuseFile = [&why, maxBytes](DWORD attributes, long long size) {
        if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) {
            why.kind = FileRefusal::Kind::NotRegular;
        } else {
            why.kind = FileRefusal::Kind::TooLarge;
            why.size = size;
            why.limit = maxBytes;
        }
        return -1;
    };
    std::wstring wide;
    if (!Wide(path, wide)) {
        return refuse(EILSEQ);
    }
    // Looked at before it is opened, so that no device is ever opened: a name Windows takes for
    // one (CON, COM1, \\.\...) has its full path in the device space.
    if (IsDevicePath(wide)) {
        return refuseFile(FILE_ATTRIBUTE_DEVICE, 0);
    }
    WIN32_FILE_ATTRIBUTE_DATA attributes;
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &attributes)) {
        return refuse(LastErrno());
    }
    long long size = SizeOf(attributes.nFileSizeHigh, attributes.nFileSizeLow);
    if ((attributes.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) ||
        size > maxBytes) {
        return refuseFile(attributes.dwFileAttributes, size);
    }
    // Shared in every way: a game reading its files never stands in the way of replacing them.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return refuse(LastErrno());
    }
    // Again through the handle, in case the file was swapped for something else in between.
    BY_HANDLE_FILE_INFORMATION info;
    const bool disk =
        GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info);
    size = disk ? SizeOf(info.nFileSizeHigh, info.nFileSizeLow) : 0;
    if (!disk || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || size > maxBytes) {
        CloseHandle(file);
        return refuseFile(disk ? info.dwFileAttributes : FILE_ATTRIBUTE_DEVICE, size);
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(file);
        return refuse(EMFILE);
    }
    return fd;
}

long long NativeFiles::Read(int file, char *buffer, std::size_t size) {
    return _read(file, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

void NativeFiles::Close(int file) {
    _close(file);
}

int NativeFiles::Replace(const std::string &path, const std::string &bytes, Durability durability) {
    std::string taken;
    return PutInPlace([&path](int number) { return number == 1 ? path : std::string(); }, bytes,
                      durability, MOVEFILE_REPLACE_EXISTING, taken);
}

int NativeFiles::CreateNew(const std::function<std::string(int)> &names, const std::string &bytes,
                           Durability durability, std::string &taken) {
    // Without MOVEFILE_REPLACE_EXISTING the move fails where the name is taken, whoever took it.
    return PutInPlace(names, bytes, durability, 0, taken);
}

bool NativeFiles::IsReadOnly(const std::string &path) {
    std::wstring wide;
    if (!Wide(path, wide)) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool NativeFiles::IsRegularFile(const std::string &path) {
    std::wstring wide;
    if (!Wide(path, wide)) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

bool NativeFiles::RemoveFile(const std::string &path) {
    std::wstring wide;
    return Wide(path, wide) && DeleteFileW(wide.c_str());
}

int NativeFiles::MakeFolders(const std::string &folder) {
    // Each missing folder on the way. The new folders take their permissions from the one they
    // are made in: the player's own profile keeps them private.
    const std::size_t root = RootLength(folder);
    for (std::size_t end = root; end <= folder.size(); ++end) {
        if ((end < folder.size() && !IsSeparator(folder[end])) || end == root ||
            IsSeparator(folder[end - 1])) {
            continue;
        }
        std::wstring part;
        if (!Wide(folder.substr(0, end), part)) {
            return EILSEQ;
        }
        if (!CreateDirectoryW(part.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            const int error = LastErrno();
            const DWORD there = GetFileAttributesW(part.c_str());
            if (there == INVALID_FILE_ATTRIBUTES || !(there & FILE_ATTRIBUTE_DIRECTORY)) {
                return error;
            }
        }
    }
    return 0;
}

bool NativeFiles::IsAbsolute(const std::string &path) {
    return RootLength(path) > 0;
}

std::size_t NativeFiles::LastSeparator(const std::string &path) {
    return path.find_last_of("/\\");
}

} // namespace mirelock
