#pragma once

// The names of the temporary files a replaced file is written to before it takes its name:
// "name.XXXXXX", six letters and digits, as mkstemp names them. Each system's NativeFiles makes
// them and, on the next write, clears the ones a killed run left behind: only names of this
// shape are ever removed, so no copy a player made ("settings.ini.backup") is.

#include <cstdint>
#include <string>

namespace mirelock {

class TemporaryName {
public:
    static constexpr std::size_t kSuffixLength = 6;

    // processId and place (any address of the caller's) make the names differ between processes
    // and between writers of one process.
    TemporaryName(std::uint64_t processId, const void *place);

    // The next name to try for a temporary file of name; always one IsTemporaryOf recognises.
    std::string Next(const std::string &name);

    // Whether entry (a name in a folder) is a temporary file of name.
    static bool IsTemporaryOf(const std::string &entry, const std::string &name);

private:
    std::uint64_t seed;
};

} // namespace mirelock
