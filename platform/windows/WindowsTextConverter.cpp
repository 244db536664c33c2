#include "platform/windows/WindowsTextConverter.h"

#include <windows.h>

#include <cstring>

namespace mirelock {

namespace {

constexpr UINT kCp932 = 932;

bool IsLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace

std::string WindowsTextConverter::ToUtf8(const std::string &cp932) {
    const std::size_t length = std::strlen(cp932.c_str());
    std::wstring wide;
    wide.reserve(length);
    // One character at a time, so that a byte Windows refuses costs only itself.
    for (std::size_t at = 0; at < length;) {
        const int size = IsLeadByte(static_cast<unsigned char>(cp932[at])) ? 2 : 1;
        if (at + size > length) {
            break; // half a character at the end
        }
        wchar_t unit = 0;
        if (MultiByteToWideChar(kCp932, MB_ERR_INVALID_CHARS, cp932.data() + at, size, &unit, 1) ==
            1) {
            wide.push_back(unit);
            at += size;
        } else {
            ++at; // only the byte that starts no character: what follows may be one
        }
    }
    if (wide.empty()) {
        return {};
    }
    const int wideSize = static_cast<int>(wide.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideSize, utf8.data(), bytes, nullptr,
                            nullptr);
    }
    return utf8;
}

} // namespace mirelock
