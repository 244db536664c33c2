#pragma once

// Texts of the game, as the game writes them (CP932), for tests that include headers which do
// not build in that charset and so cannot spell them as literals of their own.

namespace mirelock::test {

// The sound load report's line for a run in which every sound loaded.
extern const char *const kAllSoundsLoaded;

} // namespace mirelock::test
