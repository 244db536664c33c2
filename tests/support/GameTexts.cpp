/*
 * The text the game reports when every sound has loaded.
 */
#include "support/GameTexts.h"

namespace mirelock::test {

const char *const kAllSoundsLoaded = "音声の読み込みは正常に行われました";

} // namespace mirelock::test
