#pragma once

// Plain file access shared by every platform backend: the resource lists are read line by line
// with the list format's own line rule (only CR LF ends a line), and the sound load report is
// written whole. Backends forward their file operations here so that the real game and the
// tests read lists exactly alike.
//
// Whatever the lists name (or whatever stands where a list should be) may be a FIFO, a device,
// a folder or a huge sparse file. Every file the game reads is opened through OpenRegularFile:
// it never blocks, refuses what is not a regular file, and refuses files larger than the game
// could ever need, so that no such file can freeze the start or eat the memory. Every file the
// game writes goes through ReplaceWhole (the load report, the settings) or, never replacing a
// file, CreateNumbered (screenshots).

#include <map>
#include <string>

namespace mirelock {

// Why the checked reader did not read a file, for the caller to say.
struct FileRefusal {
    enum class Kind { None, Missing, NotRegular, TooLarge, Unreadable };
    Kind kind = Kind::None;
    int error = 0;       // Missing, Unreadable: the errno
    long long size = 0;  // TooLarge: the file's size
    long long limit = 0; // TooLarge: the most that was allowed

    explicit operator bool() const { return kind != Kind::None; }
    // A few words, e.g. "not a regular file" or "1048577 bytes, over the 1 MiB a list may be".
    std::string Describe() const;
};

// How much a replaced file must survive.
enum class Durability {
    Quick,   // rewritten every run (the load report): no wait for the disk
    Durable, // the player's (settings, screenshots): on the disk before it takes the name
};

class FileLayer {
public:
    // The largest list read: the game's own are a few kilobytes.
    static constexpr long long kMaxListBytes = 1024 * 1024;
    // The largest picture file read (it is read whole): the game's own are at most a few
    // megabytes.
    static constexpr long long kMaxPictureBytes = 64LL * 1024 * 1024;
    // The largest sound file opened (it is decoded as it is read): ten minutes of 48 kHz
    // stereo at 32 bits a sample fit, so any track a game could want does.
    static constexpr long long kMaxSoundBytes = 256LL * 1024 * 1024;

    // root is prepended to relative paths (empty: the working directory).
    explicit FileLayer(std::string root = "");

    // Opens path for reading when it is a regular file of at most maxBytes, without ever
    // waiting on it (a FIFO without a writer, a device). A descriptor for the caller to close,
    // or -1 when the file is missing, unreadable, not a regular file or too large; refusal (if
    // given) then says which.
    static int OpenRegularFile(const std::string &path, long long maxBytes,
                               FileRefusal *refusal = nullptr);
    // The whole of such a file; false (out empty) when it is refused or cannot be read.
    static bool ReadRegularFile(const std::string &path, long long maxBytes, std::string &out,
                                FileRefusal *refusal = nullptr);
    // Replaces the file at path whole: the bytes go to a temporary file in the same folder,
    // which is renamed over it, so the file is never seen half-written. A symbolic link is
    // written through (its target is replaced, in the target's folder, and the link stays).
    // Temporary files left beside it by a run that was killed while writing are cleared. A new
    // file gets the usual permissions; a replaced one keeps its own. 0, or the errno.
    static int ReplaceWhole(const std::string &path, const std::string &bytes,
                            Durability durability);
    // Writes a new file at path, written whole as ReplaceWhole writes, but never over a file
    // that is there: where path is taken, the first free of "NAME-2.EXT", "NAME-3.EXT", ... (the
    // extension from the name's last dot), also when another process takes a name at the same
    // moment. 0 with the path written in written, or the errno.
    static int CreateNumbered(const std::string &path, const std::string &bytes,
                              Durability durability, std::string &written);

    // A list for ReadLine; 0 when it cannot be read, with one line on stderr saying why when it
    // is there but refused (a list too large, a folder in its place).
    int OpenFile(const std::string &path);
    bool AtEndOfFile(int file) const;
    int ReadLine(int file, char *buffer, int size);
    void CloseFile(int file);
    // The sound load report: replaced whole (ReplaceWhole). When that fails, the old report must
    // not stay looking current: it is removed where possible, and one line on stderr says what
    // happened.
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
