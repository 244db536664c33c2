#pragma once

// The table of code page 932 that system/Cp932Codec.cpp reads, generated at build time by
// tools/cp932_table.py: pairs sorted by their first member, for a binary search.

#include <cstddef>
#include <cstdint>

namespace mirelock {

struct Cp932Pair {
    std::uint16_t from;
    std::uint16_t to;
};

// Every double-byte CP932 character (lead byte << 8 | trail byte) with its Unicode character.
extern const Cp932Pair kCp932ToUnicode[];
extern const std::size_t kCp932PairCount;
// Every Unicode character CP932 can spell with two bytes, with its CP932 code.
extern const Cp932Pair kUnicodeToCp932[];
extern const std::size_t kUnicodePairCount;

} // namespace mirelock
