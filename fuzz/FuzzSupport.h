#pragma once

// What the list fuzz targets share: a private folder per fuzzing process where each input is
// written as a list file, and an invariant check that stops the run with a readable reason.

#include "support/TempDir.h"

#include <string>

namespace mirelock::fuzz {

// A fresh folder under the system's temporary folder, removed when the process ends: the same
// helper the tests keep their resource sets in.
using ScratchDir = mirelock::test::TempDir;

// Aborts with the broken invariant named on stderr, so libFuzzer keeps the input as a crash.
void Require(bool holds, const char *invariant);

// The prefix of text up to its first zero byte: what a C file API opens for a path that holds
// one (list fields are raw bytes and may).
std::string AsCPath(const std::string &text);

// True for a list path that could leave the scratch folder (absolute, or with ".."), and with
// it reach a device that blocks on reading. Such inputs are skipped.
bool LeavesScratch(const std::string &path);

} // namespace mirelock::fuzz
