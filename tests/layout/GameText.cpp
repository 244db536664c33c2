/*
 * Converts a UTF-8 text to CP932 with iconv. It returns nothing when the converter cannot be
 * opened or any character fails to convert. Otherwise the output is trimmed to the bytes actually
 * written.
 */
#include "layout/GameText.h"

#include <iconv.h>

namespace mirelock {

std::optional<std::string> AsGameText(const std::string &utf8) {
    iconv_t convert = iconv_open("CP932", "UTF-8");
    if (convert == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string in = utf8;
    std::string out(utf8.size() * 2 + 1, '\0');
    char *from = in.data();
    char *to = out.data();
    std::size_t left = in.size(), room = out.size();
    const bool ok = iconv(convert, &from, &left, &to, &room) != static_cast<std::size_t>(-1);
    iconv_close(convert);
    if (!ok) {
        return std::nullopt;
    }
    out.resize(out.size() - room);
    return out;
}

} // namespace mirelock
