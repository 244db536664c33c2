/*
 * Tells whether drawing would run on a graphics processor: true outside Wine, otherwise true only
 * when the host's /dev/dri shows a DRM node.
 */
#include "platform/windows/WindowsGpuProbe.h"

#include <windows.h>

#include <cwchar>

namespace mirelock {

bool WindowsGpuProbe::HasGpu() {
    // Wine's own ntdll exports its version; Windows' never does.
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    // No module or no Wine export: real Windows, so true.
    if (!ntdll || GetProcAddress(ntdll, "wine_get_version") == nullptr) {
        return true;
    }
    WIN32_FIND_DATAW entry{};
    // The host folder missing or unreadable counts as no device.
    const HANDLE devices = FindFirstFileW(L"Z:\\dev\\dri\\*", &entry);
    if (devices == INVALID_HANDLE_VALUE) {
        return false;
    }
    bool found = false;
    // Only entries named card* or renderD* count; the loop stops at the first one.
    do {
        found = std::wcsncmp(entry.cFileName, L"card", 4) == 0 ||
                std::wcsncmp(entry.cFileName, L"renderD", 7) == 0;
    } while (!found && FindNextFileW(devices, &entry));
    FindClose(devices);
    return found;
}

} // namespace mirelock
