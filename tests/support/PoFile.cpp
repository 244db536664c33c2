/*
 * Reads a gettext PO file into entries of key, plural form, translated texts and joined extracted
 * comments, a line at a time. field points at the string the next quoted continuation line
 * extends, and finish stores the entry being built and starts a fresh one. An entry ends at a
 * blank line, comment or msgid after its msgstr lines, or at end of file; one with an empty msgid,
 * such as the header, is dropped.
 */
#include "support/PoFile.h"

#include <fstream>

namespace mirelock {

namespace {

// The string between the quotes of a line such as `msgid "..."` or `"..."`.
std::string Quoted(const std::string &line) {
    // Escapes \n and \t become control characters, and any other escaped character stands for
    // itself: "a\"b" gives a"b.
    const std::size_t open = line.find('"');
    const std::size_t close = line.rfind('"');
    std::string out;
    if (open == std::string::npos || close <= open) {
        return out;
    }
    for (std::size_t i = open + 1; i < close; ++i) {
        if (line[i] == '\\' && i + 1 < close) {
            const char c = line[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += line[i];
        }
    }
    return out;
}

} // namespace

std::vector<PoEntry> ReadPoFile(const std::string &path) {
    std::vector<PoEntry> entries;
    std::ifstream in(path);
    PoEntry entry;
    std::string *field = nullptr;
    const auto finish = [&] {
        if (!entry.key.empty()) {
            entries.push_back(entry);
        }
        entry = PoEntry{};
        field = nullptr;
    };
    const auto inTexts = [&] { return !entry.texts.empty() && field == &entry.texts.back(); };
    std::string line;
    while (std::getline(in, line)) {
        // A comment after msgstr lines starts the next entry; substr(3) drops the "#. " prefix.
        if (line.starts_with("#.")) {
            if (inTexts()) {
                finish();
            }
            if (!entry.comment.empty()) {
                entry.comment += ' ';
            }
            entry.comment += line.substr(3);
        } else if (line.starts_with("msgid ")) {
            if (inTexts()) {
                finish();
            }
            field = &entry.key;
            *field = Quoted(line);
        } else if (line.starts_with("msgid_plural ")) {
            field = &entry.plural;
            *field = Quoted(line);
        } else if (line.starts_with("msgstr")) {
            entry.texts.push_back(Quoted(line));
            field = &entry.texts.back();
        } else if (line.starts_with("\"") && field) {
            *field += Quoted(line);
        } else if (line.empty() && inTexts()) {
            finish();
        }
    }
    finish();
    return entries;
}

} // namespace mirelock
