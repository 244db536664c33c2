/*
 * Turns a note name into a note number from the letter's pitch class, an accidental and an octave.
 */
#include "NoteName.h"

#include <cstdlib>
#include <stdexcept>

namespace mirelock::synth {

double ParseNoteName(const std::string &text, const std::string &where) {
    static const int classes[] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
    if (text.size() < 2 || text[0] < 'a' || text[0] > 'g') {
        throw std::runtime_error(where + ": not a note: '" + text + "'");
    }
    int pc = classes[text[0] - 'a'];
    std::size_t i = 1;
    if (text[i] == '#') {
        ++pc, ++i;
    } else if (text[i] == 'b' && i + 1 < text.size()) {
        --pc, ++i;
    }
    char *end = nullptr;
    std::string octaveText = text.substr(i);
    long octave = std::strtol(octaveText.c_str(), &end, 10);
    if (octaveText.empty() || *end != '\0') {
        throw std::runtime_error(where + ": not a note: '" + text + "'");
    }
    // f#3: 12 * (3 + 1) + 6 = 54.
    return 12.0 * (octave + 1) + pc;
}

} // namespace mirelock::synth
