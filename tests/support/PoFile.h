#pragma once

// A reader of the translation catalogues' sources (po/<code>.po) for the tests that compare them
// with the game: each entry's key and text (UTF-8, escapes resolved) and its translator comment.

#include <string>
#include <vector>

namespace mirelock {

struct PoEntry {
    std::string key;     // msgid
    std::string text;    // msgstr
    std::string comment; // the "#." lines, joined by spaces
};

// The entries of a .po file, without the header (the entry with the empty key).
std::vector<PoEntry> ReadPoFile(const std::string &path);

// The length of a UTF-8 text in CP932 bytes, as the game counts it: every character outside
// ASCII in the game's texts is a double-byte one.
std::size_t Cp932Length(const std::string &utf8);

} // namespace mirelock
