#pragma once

// A backend with some of its parts swapped for others: the replay tool plays a script through
// the real backend's pictures and sound by putting a ScriptedInput in place of its input, and
// the tests' pixel check puts a second video beside the real one. A fatal error is handled
// by the backend the parts came from.

#include "platform/ModularPlatform.h"

#include <cstdlib>

namespace mirelock {

class RewiredPlatform final : public ModularPlatform {
public:
    // The parts of `backend` as assembled now, with every non-null part of `replacements` in
    // place of its own.
    RewiredPlatform(ModularPlatform &backend, const PlatformParts &replacements)
        : ModularPlatform(backend.Parts()), backend(backend) {
        Assemble(replacements);
    }

    [[noreturn]] void FatalError(const std::string &message) override {
        backend.FatalError(message);
        std::abort(); // not reached: the backend ends the process or throws
    }

private:
    ModularPlatform &backend;
};

} // namespace mirelock
