/*
 * Makes a FIFO in the test folder and lists it beside /dev/zero, paths that are not regular files,
 * for tests to hand the game.
 */
#include "support/OddFiles.h"

#include <stdexcept>
#include <sys/stat.h>

namespace mirelock::test {

OddFiles::OddFiles(const TempDir &dir) {
    if (mkfifo(dir.File("fifo.txt").c_str(), 0644) != 0) { // nobody ever writes to it
        throw std::runtime_error("cannot make a FIFO");
    }
    paths = {"fifo.txt", "/dev/zero"};
}

OddFiles::~OddFiles() = default;

} // namespace mirelock::test
