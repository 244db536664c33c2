#pragma once

// The operating system's side of FileLayer: the calls that open, replace, create and remove
// files and make folders. One implementation per system, chosen by the build's source list:
// platform/posix/NativeFiles.cpp (Linux, the web page) and platform/windows/NativeFiles.cpp
// (UTF-8 paths handed to the wide-character calls). Errors are errno values on every system, so
// that callers name them alike.
//
// What differs: only POSIX systems follow symbolic links by hand when replacing a file (Windows
// programs meet them rarely, and its calls replace a link itself); a new file gets the usual
// permissions on POSIX, the folder's inherited ones on Windows; a file is read-only by its
// permissions on POSIX, by its attribute on Windows.

#include "platform/FileLayer.h"

#include <cstddef>
#include <functional>
#include <string>

namespace mirelock {

class NativeFiles {
public:
    // FileLayer::OpenRegularFile: a descriptor that read() and close() take (the C runtime's on
    // Windows), or -1 with why said. Never waits on the file and never opens a device.
    static int OpenRegularFile(const std::string &path, long long maxBytes, FileRefusal &why);
    // Up to size bytes of an open file: the count, 0 at its end, -1 with errno set.
    static long long Read(int file, char *buffer, std::size_t size);
    static void Close(int file);

    // FileLayer::ReplaceWhole: 0, or the errno. (Neither is called ReplaceFile: windows.h makes
    // that name a macro, which would rename it in every file that includes both.)
    static int Replace(const std::string &path, const std::string &bytes, Durability durability);
    // Writes bytes to a new file under the first name of names(1), names(2), ... that is free,
    // never replacing a file, also when another process takes the same name at that moment;
    // written whole as Replace writes, all names in one folder. names gives an empty name when
    // there is none left to try. 0 with the name used in taken, or the errno (EEXIST when every
    // name was taken).
    static int CreateNew(const std::function<std::string(int)> &names, const std::string &bytes,
                         Durability durability, std::string &taken);
    // Whether path names a file there that the player has made read-only (its permissions on
    // POSIX, its read-only attribute on Windows) or may not write: a file to be left as it is,
    // even where its folder would let a new one be renamed over it.
    static bool IsReadOnly(const std::string &path);
    // Whether path (through links) is a regular file.
    static bool IsRegularFile(const std::string &path);
    // Removes the file path names (through links); false when it could not.
    static bool RemoveFile(const std::string &path);
    // Makes folder and each missing folder above it, private to the player where the system
    // says so with permissions: 0, or the errno.
    static int MakeFolders(const std::string &folder);

    // Whether path starts from a root rather than the working folder.
    static bool IsAbsolute(const std::string &path);
    // Where the folder part of path ends (its last separator), or npos when it has none.
    static std::size_t LastSeparator(const std::string &path);
};

} // namespace mirelock
