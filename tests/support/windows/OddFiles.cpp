#include "support/OddFiles.h"

#include <stdexcept>
#include <windows.h>

namespace mirelock::test {

OddFiles::OddFiles(const TempDir &) {
    // A pipe whose server waits for a client that would never be served.
    const std::string pipe = "\\\\.\\pipe\\mirelock-" + std::to_string(GetCurrentProcessId());
    const HANDLE server = CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1,
                                           4096, 4096, 0, nullptr);
    if (server == INVALID_HANDLE_VALUE) {
        throw std::runtime_error("cannot make a named pipe");
    }
    held = server;
    paths = {pipe, "NUL", "CON", "COM1", "C:\\NUL", "\\\\.\\C:"};
}

OddFiles::~OddFiles() {
    CloseHandle(static_cast<HANDLE>(held));
}

} // namespace mirelock::test
