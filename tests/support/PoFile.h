#pragma once

// A reader of the translation catalogues' sources (po/<code>.po) for the tests that compare them
// with the game: each entry's key and texts (UTF-8, escapes resolved) and its translator comment.

#include <string>
#include <vector>

namespace mirelock {

struct PoEntry {
    std::string key;                // msgid
    std::string plural;             // msgid_plural; empty for a text that counts nothing
    std::vector<std::string> texts; // msgstr, or msgstr[0], msgstr[1], ... in order
    std::string comment;            // the "#." lines, joined by spaces
};

// The entries of a .po file, without the header (the entry with the empty key).
std::vector<PoEntry> ReadPoFile(const std::string &path);

} // namespace mirelock
