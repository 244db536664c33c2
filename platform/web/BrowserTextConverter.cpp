#include "platform/web/BrowserTextConverter.h"

#include <emscripten.h>

#include <cstdlib>
#include <cstring>

namespace {

// Returns a malloc'ed, zero-terminated UTF-8 copy of the CP932 bytes.
// clang-format off
EM_JS(char *, DecodeCp932, (const char *bytes, int length), {
    if (!Module.mirelockCp932) {
        Module.mirelockCp932 = new TextDecoder('shift_jis');
    }
    const decoded = Module.mirelockCp932.decode(HEAPU8.subarray(bytes, bytes + length));
    const text = decoded.split('\uFFFD').join("");
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

} // namespace

namespace mirelock {

std::string BrowserTextConverter::ToUtf8(const std::string &cp932) {
    const std::size_t length = std::strlen(cp932.c_str()); // up to the first zero byte
    bool ascii = true;
    for (std::size_t i = 0; i < length && ascii; ++i) {
        ascii = static_cast<unsigned char>(cp932[i]) < 0x80;
    }
    if (ascii) {
        return cp932.substr(0, length); // most texts: no trip to the browser
    }
    char *decoded = DecodeCp932(cp932.c_str(), static_cast<int>(length));
    std::string text(decoded);
    std::free(decoded);
    return text;
}

} // namespace mirelock
