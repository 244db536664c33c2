// Any bytes as a resource list: the line reader and the field splitter must hold their rules for
// whatever a hand-edited list holds (LF-only ends, stray CRs, tabs in a row, CP932 text cut in
// odd places, lines past the buffer).

#include "fuzz/FuzzSupport.h"
#include "platform/FileLayer.h"
#include "platform/fake/FakePlatform.h"
#include "system/ListFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mirelock::fuzz {
namespace {

constexpr std::size_t kLongestLine = 65535;

bool IsLeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool IsTrailByte(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}

// Bytes of the character at i: two for a lead byte with a trail byte after it, else one.
std::size_t CharWidth(const std::string &text, std::size_t i) {
    return IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() &&
                   IsTrailByte(static_cast<unsigned char>(text[i + 1]))
               ? 2
               : 1;
}

// True when text holds a CR LF that starts on a character boundary: such a pair ends a line and
// can never reach a field. A CR is never a trail byte, so a stray lead byte cannot hide one.
bool HasLineEndOnBoundary(const std::string &text) {
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            return true;
        }
        i += CharWidth(text, i);
    }
    return false;
}

// True when line, cut from bytes at from, ends on the first byte of a double-byte character
// whose second byte follows in bytes.
bool EndsInsideDoubleByte(const std::string &bytes, std::size_t from, std::size_t length) {
    std::size_t i = from;
    while (i < from + length) {
        i += CharWidth(bytes, i);
    }
    return i > from + length;
}

// Reads bytes line by line with a buffer of size bytes and checks that the pieces, with the
// CR LF pairs that ended them, give back every byte exactly once, each piece within the
// buffer, never cut inside a double-byte character (except a lone lead byte at the very end).
void CheckLineReader(const ScratchDir &scratch, const std::string &bytes, int size) {
    FileLayer layer(scratch.Path());
    int file = layer.OpenFile("list.txt");
    Require(file != 0, "an existing list opens");
    std::vector<char> buffer(static_cast<std::size_t>(size), '\x7f');
    std::size_t cursor = 0;
    while (!layer.AtEndOfFile(file)) {
        int length = layer.ReadLine(file, buffer.data(), size);
        Require(length >= 0 && length <= size - 1, "a line fits the buffer");
        Require(buffer[static_cast<std::size_t>(length)] == '\0', "a line is zero-terminated");
        std::string piece(buffer.data(), static_cast<std::size_t>(length));
        Require(bytes.compare(cursor, piece.size(), piece) == 0, "a line is the next bytes");
        std::size_t before = cursor;
        cursor += piece.size();
        if (cursor < bytes.size()) {
            // Only a lone lead byte at the very end of the file may end a line unpaired.
            Require(!EndsInsideDoubleByte(bytes, before, piece.size()),
                    "a line keeps double-byte characters whole");
        }
        if (bytes.compare(cursor, 2, "\r\n") == 0) {
            cursor += 2;
        }
        Require(cursor > before, "every read moves on");
        Require(!HasLineEndOnBoundary(piece), "a line holds no line end");
    }
    Require(cursor == bytes.size(), "every byte is read");
    layer.CloseFile(file);
}

} // namespace
} // namespace mirelock::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace mirelock;
    using namespace mirelock::fuzz;
    static ScratchDir scratch;
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    scratch.Write("list.txt", bytes);

    FakePlatform platform(scratch.Path());
    std::vector<ListRow> rows{{"left over"}};
    Require(ReadListFile(platform, "list.txt", rows) == 1, "an existing list is read");

    // Every field is a run of the input's bytes, in file order and without overlap.
    std::size_t cursor = 0;
    for (const ListRow &row : rows) {
        Require(!row.empty(), "no row without fields");
        for (const std::string &field : row) {
            Require(!field.empty(), "no empty field");
            Require(field.find('\t') == std::string::npos, "no tab inside a field");
            Require(field.size() <= kLongestLine, "no field longer than a line");
            Require(!HasLineEndOnBoundary(field), "no line end inside a field");
            std::size_t at = bytes.find(field, cursor);
            Require(at != std::string::npos, "fields appear in the input in order");
            cursor = at + field.size();
        }
    }

    // The line rule itself, with the game's buffer and, for inputs of everyday size, with small
    // buffers too so that the cut of over-long lines is exercised far below 64 KB. (A 2-byte
    // buffer cannot hold a double-byte character at all; the game always reads with 65,536.)
    CheckLineReader(scratch, bytes, 65536);
    if (bytes.size() <= 4096) {
        for (int bufferSize : {3, 4, 5, 8, 17}) {
            CheckLineReader(scratch, bytes, bufferSize);
        }
    }
    return 0;
}
