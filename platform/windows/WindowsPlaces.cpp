/*
 * Finds the places and settings the Windows build depends on: the program's own folder (and
 * entering it), whether a folder can be written, where screenshots go, the APPDATA folder, the
 * player's language, and the parent's console for output. ScreenshotFolder depends on
 * ProgramFolder and CanWriteIn, writing beside the program when it can and under the player's
 * Pictures otherwise. Paths come back as UTF-8 strings, except ProgramFolder's wide one.
 */
#include "platform/windows/WindowsPlaces.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <cstdio>
#include <vector>

namespace mirelock {

namespace {

std::string Utf8(const std::wstring &text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                            size, nullptr, nullptr);
    }
    return out;
}

bool Usable(HANDLE handle) {
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

} // namespace

std::wstring WindowsPlaces::ProgramFolder() {
    // Paths may be longer than MAX_PATH; the buffer grows until the whole path fits.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // The call failed: an empty folder, which EnterProgramFolder reports as false.
        if (length == 0) {
            return {};
        }
        // A truncated path comes back with the whole buffer's length, so only a shorter length
        // proves the path fits: with a 260 buffer and a 300-character path, 260 comes back and the
        // buffer doubles to 520.
        if (length < path.size()) {
            const std::wstring whole(path.data(), length);
            const size_t slash = whole.find_last_of(L"\\/");
            return slash == std::wstring::npos ? std::wstring() : whole.substr(0, slash + 1);
        }
        path.resize(path.size() * 2);
    }
}

bool WindowsPlaces::EnterProgramFolder() {
    const std::wstring folder = ProgramFolder();
    return !folder.empty() && SetCurrentDirectoryW(folder.c_str()) != 0;
}

bool WindowsPlaces::CanWriteIn(const std::wstring &folder) {
    std::wstring probe = folder;
    if (!probe.empty() && probe.back() != L'\\' && probe.back() != L'/') {
        probe += L'\\';
    }
    // The process id keeps two games in one folder from sharing a probe name; CREATE_NEW fails on
    // an existing name, which then reads as not writable.
    probe += L"MIRELOCK-write-probe-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    // Gone again as soon as it is closed, whatever happens to the game.
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

std::string WindowsPlaces::ScreenshotFolder() {
    // An empty result when the program's folder takes files.
    if (CanWriteIn(ProgramFolder())) {
        return {};
    }
    PWSTR pictures = nullptr;
    std::wstring folder;
    // KF_FLAG_CREATE makes Pictures itself if it is missing; any failure leaves folder empty.
    if (SHGetKnownFolderPath(FOLDERID_Pictures, KF_FLAG_CREATE, nullptr, &pictures) == S_OK) {
        folder = std::wstring(pictures) + L"\\MIRELOCK";
    }
    CoTaskMemFree(pictures);
    if (folder.empty()) {
        return {};
    }
    CreateDirectoryW(folder.c_str(), nullptr); // there already, or made now
    return Utf8(folder);
}

std::string WindowsPlaces::AppData() {
    const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size == 0) {
        return {};
    }
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", value.data(), size);
    // The first call counts the terminating NUL, the second returns the length without it; a value
    // grown between the calls returns a length of at least size, and the result is then empty.
    value.resize(length < size ? length : 0);
    return Utf8(value);
}

Language WindowsPlaces::UserLanguage() {
    return LanguageOf(GetUserDefaultUILanguage());
}

Language WindowsPlaces::LanguageOf(unsigned short languageId) {
    // Only the primary language counts; sublanguages such as regions are ignored.
    switch (PRIMARYLANGID(languageId)) {
    case LANG_JAPANESE:
        return Language::Japanese;
    case LANG_CHINESE: // every sublanguage: China, Singapore, Taiwan, Hong Kong, Macau
        return Language::SimplifiedChinese;
    case LANG_SPANISH:
        return Language::Spanish;
    default:
        return Language::English;
    }
}

void WindowsPlaces::ShareParentConsole() {
    const bool outUsable = Usable(GetStdHandle(STD_OUTPUT_HANDLE));
    const bool errUsable = Usable(GetStdHandle(STD_ERROR_HANDLE));
    // Nothing is done when both streams already go somewhere, or when there is no parent console
    // to attach to.
    if ((outUsable && errUsable) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    if (!outUsable) {
        // Only the unusable stream is reopened on the console, so a stream redirected to a file
        // keeps its target.
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!errUsable) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

} // namespace mirelock
