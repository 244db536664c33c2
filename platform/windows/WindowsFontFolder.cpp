/*
 * Finds a font file for a kind of face. For Japanese only, it walks a best-first list of file
 * names in the Windows font folder and returns the first that exists as a file, along with whether
 * that file's face is already bold or italic. Any other language, an unreadable Windows folder or
 * no file found falls through to the bundled source.
 */
#include "platform/windows/WindowsFontFolder.h"

#include "platform/windows/WindowsPlaces.h"

#include <windows.h>

#include <string>
#include <vector>

namespace mirelock {

namespace {

// One file to look for, named relative to the Windows font folder; its flags are copied into the
// FontFile that Locate returns.
struct Candidate {
    const wchar_t *file;
    bool bold;   // the file's face is bold itself
    bool italic; // the file's face is slanted itself
};

// The files of each kind, best first; a styled file is taken only when that style is asked for.
std::vector<Candidate> CandidatesOf(FaceKind kind, bool bold, bool italic) {
    std::vector<Candidate> files;
    switch (kind) {
    case FaceKind::JapaneseSans:
        // A bold request puts meiryob.ttc first, but the plain files still follow, so a bold
        // request on a machine without it gets a plain face with bold false.
        if (bold) {
            files.push_back({L"meiryob.ttc", true, false});
        }
        files.insert(files.end(), {{L"meiryo.ttc", false, false},
                                   {L"YuGothR.ttc", false, false},
                                   {L"msgothic.ttc", false, false}});
        break;
    case FaceKind::JapaneseSerif:
        // No styled files for this kind: the bold and italic flags change nothing here.
        files.insert(files.end(), {{L"msmincho.ttc", false, false}, {L"yumin.ttf", false, false}});
        break;
    case FaceKind::Monospace:
        // Styled files come most specific first: bold and italic together give five candidates,
        // consolaz, consolab, consolai, consola, then msgothic.
        if (bold && italic) {
            files.push_back({L"consolaz.ttf", true, true});
        }
        if (bold) {
            files.push_back({L"consolab.ttf", true, false});
        }
        if (italic) {
            files.push_back({L"consolai.ttf", false, true});
        }
        files.insert(files.end(),
                     {{L"consola.ttf", false, false}, {L"msgothic.ttc", false, false}});
        break;
    }
    return files;
}

bool IsFile(const std::wstring &path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string Utf8(const std::wstring &wide) {
    const int size = static_cast<int>(wide.size());
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    // A conversion that fails (0 bytes) gives an empty string, not a sized one.
    std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0) {
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), bytes, nullptr, nullptr);
    }
    return utf8;
}

std::wstring WindowsFonts() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetWindowsDirectoryW(folder, MAX_PATH);
    // A length at or over MAX_PATH means the buffer was too small; the empty result makes Locate
    // skip the Windows faces.
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    return std::wstring(folder, length) + L"\\Fonts\\";
}

} // namespace

std::string WindowsFontFolder::BundledFolder() {
    return Utf8(WindowsPlaces::ProgramFolder() + L"fonts\\");
}

FontFile WindowsFontFolder::Locate(FaceKind kind, Language language, bool bold, bool italic) {
    FontFile found;
    // Non-Japanese languages get an empty folder, so the search below is skipped.
    const std::wstring folder = language == Language::Japanese ? WindowsFonts() : L"";
    if (!folder.empty()) {
        for (const Candidate &candidate : CandidatesOf(kind, bold, italic)) {
            if (IsFile(folder + candidate.file)) {
                found.path = Utf8(folder + candidate.file);
                found.bold = candidate.bold;
                found.italic = candidate.italic;
                return found;
            }
        }
    }
    return bundled.Locate(kind, language, bold, italic);
}

} // namespace mirelock
