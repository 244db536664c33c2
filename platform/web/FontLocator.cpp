// In the browser there is no fontconfig and no installed font: the page carries one font, IPAex
// Gothic cut down to the characters the game's texts use (or, in a build that asks for it, the
// original file), at a fixed place in the page's file system. Every face the game names is
// drawn with it (the desktop picks the same font for the game's main face on a machine with
// the IPAex fonts).

#include "platform/sdl/FontLocator.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>

namespace mirelock {

namespace {

constexpr const char *kPageFonts[] = {"/fonts/page-gothic.ttf", "/fonts/ipaexg.ttf"};

bool Contains(const std::string &text, const std::string &part) {
    return text.find(part) != std::string::npos;
}

} // namespace

FontLocator::FontLocator() : ready(true) {}

FaceKind FontLocator::KindOf(const std::string &faceUtf8) {
    std::string lower = faceUtf8;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // "明朝" spelled as UTF-8 bytes: the sources' literals become CP932 in this build.
    if (Contains(lower, "\xE6\x98\x8E\xE6\x9C\x9D") || Contains(lower, "mincho") ||
        Contains(lower, "times") || (Contains(lower, "serif") && !Contains(lower, "sans"))) {
        return FaceKind::JapaneseSerif;
    }
    if (Contains(lower, "consolas") || Contains(lower, "courier") || Contains(lower, "mono")) {
        return FaceKind::Monospace;
    }
    return FaceKind::JapaneseSans;
}

FontFile FontLocator::Locate(FaceKind kind, bool bold, bool italic) {
    auto key = std::make_tuple(kind, bold, italic);
    auto it = found.find(key);
    if (it != found.end()) {
        return it->second;
    }
    FontFile file = Query(kind, bold, italic);
    found[key] = file;
    return file;
}

FontFile FontLocator::Query(FaceKind, bool, bool) const {
    FontFile file; // regular and upright: bold and italic are drawn by style
    struct stat info {};
    for (const char *path : kPageFonts) {
        if (ready && stat(path, &info) == 0) {
            file.path = path;
            break;
        }
    }
    return file;
}

} // namespace mirelock
