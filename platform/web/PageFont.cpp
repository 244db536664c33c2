#include "platform/web/PageFont.h"

#include <sys/stat.h>

namespace mirelock {

namespace {
constexpr const char *kPageFonts[] = {"/fonts/page-gothic.ttf", "/fonts/ipaexg.ttf"};
} // namespace

FontFile PageFont::Locate(FaceKind, bool, bool) {
    FontFile file; // regular and upright: bold and italic are drawn by style
    struct stat info {};
    for (const char *path : kPageFonts) {
        if (stat(path, &info) == 0) {
            file.path = path;
            break;
        }
    }
    return file;
}

} // namespace mirelock
