#pragma once

// Note names as written in scores and recipes: a letter a-g, an optional # or b, an octave
// (octave 4 holds middle C, a4 = 440 Hz).

#include <string>

namespace mirelock::synth {

// The note number of a name such as c4, f#3, bb2; throws naming where on a bad name.
double ParseNoteName(const std::string &text, const std::string &where);

} // namespace mirelock::synth
