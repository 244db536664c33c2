#include "platform/linux/Cp932Converter.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace mirelock {

namespace {
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
}

Cp932Converter::Cp932Converter() : converter(iconv_open("UTF-8", "CP932")) {}

Cp932Converter::~Cp932Converter() {
    if (static_cast<iconv_t>(converter) != kNoConverter) {
        iconv_close(static_cast<iconv_t>(converter));
    }
}

std::string Cp932Converter::ToUtf8(const std::string &cp932) {
    const std::size_t length = std::strlen(cp932.c_str());
    iconv_t cd = static_cast<iconv_t>(converter);
    if (cd == kNoConverter) {
        // Without tables only plain ASCII can be trusted.
        std::string ascii;
        for (std::size_t i = 0; i < length; ++i) {
            if (static_cast<unsigned char>(cp932[i]) < 0x80) {
                ascii += cp932[i];
            }
        }
        return ascii;
    }

    iconv(cd, nullptr, nullptr, nullptr, nullptr); // a fresh shift state for every text
    // One CP932 byte becomes at most three UTF-8 bytes (half-width katakana).
    std::string out(length * 3 + 4, '\0');
    char *in = const_cast<char *>(cp932.data());
    std::size_t inLeft = length;
    char *outPos = out.data();
    std::size_t outLeft = out.size();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPos, &outLeft) != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == EILSEQ) {
            // Not a character: skip one byte and go on, so a stray byte costs one character.
            ++in;
            --inLeft;
        } else if (errno == EINVAL) {
            break; // a lead byte without its second byte at the very end
        } else {
            break; // E2BIG cannot happen with the room reserved above
        }
    }
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace mirelock
