/*
 * Makes or adopts the sound tests' temporary folder. The first WorkDir in a process tree creates
 * it with mkdtemp and publishes its path in the environment, where a child started by the test
 * finds it and adopts it without owning it.
 */
#include "platform/WorkDir.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace mirelock::test {

namespace {
const char *const kSharedDirVariable = "MIRELOCK_AUDIO_TEST_DIR";
} // namespace

WorkDir::WorkDir() {
    if (const char *inherited = std::getenv(kSharedDirVariable)) {
        path = inherited;
        return;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "mirelock-audio-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    path = pattern;
    // Only the maker unsets the variable and removes the folder, so a child's WorkDir ending
    // leaves the parent's files in place.
    owner = true;
    setenv(kSharedDirVariable, path.c_str(), 1);
}

WorkDir::~WorkDir() {
    if (owner) {
        unsetenv(kSharedDirVariable);
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}

} // namespace mirelock::test
