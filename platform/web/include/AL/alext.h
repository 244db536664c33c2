#pragma once

// Emscripten's OpenAL (on Web Audio) implements the AL_SOFT_loop_points extension, which the
// music's loops use, but ships no alext.h to name its token. This names the one token the
// game's sound code uses, with the extension's registered value.

#include <AL/al.h>

#ifndef AL_SOFT_loop_points
#define AL_SOFT_loop_points 1
#define AL_LOOP_POINTS_SOFT 0x2015
#endif
