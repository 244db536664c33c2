#include "support/PoFile.h"

#include <fstream>

namespace mirelock {

namespace {

// The string between the quotes of a line such as `msgid "..."` or `"..."`.
std::string Quoted(const std::string &line) {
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
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("#.")) {
            if (field == &entry.text) {
                finish();
            }
            entry.comment += (entry.comment.empty() ? "" : " ") + line.substr(3);
        } else if (line.starts_with("msgid ")) {
            if (field == &entry.text) {
                finish();
            }
            field = &entry.key;
            *field = Quoted(line);
        } else if (line.starts_with("msgstr ")) {
            field = &entry.text;
            *field = Quoted(line);
        } else if (line.starts_with("\"") && field) {
            *field += Quoted(line);
        } else if (line.empty() && field == &entry.text) {
            finish();
        }
    }
    finish();
    return entries;
}

std::size_t Cp932Length(const std::string &utf8) {
    std::size_t length = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            length += 1;
        } else if (byte >= 0xC0) {
            length += 2; // a lead byte: one double-byte character
        }
    }
    return length;
}

} // namespace mirelock
