/*
 * Helpers for the list fuzz targets: an invariant check that aborts, and path tests made on the
 * part of a path a C file API would open.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

namespace mirelock::fuzz {

void Require(bool holds, const char *invariant) {
    if (!holds) {
        std::fprintf(stderr, "broken invariant: %s\n", invariant);
        std::abort();
    }
}

std::string AsCPath(const std::string &text) {
    return std::string(text.c_str());
}

bool LeavesScratch(const std::string &path) {
    std::string opened = AsCPath(path);
    // Any "..", even inside a name like "a..b", counts as leaving; an empty path does not.
    return (!opened.empty() && opened[0] == '/') || opened.find("..") != std::string::npos;
}

} // namespace mirelock::fuzz
