#include "platform/sdl/BundledFonts.h"

#include <SDL.h>

namespace mirelock {

namespace {

// The file names of each script's face, best first: the cut-down face, then the original.
constexpr const char *kJapaneseFiles[] = {"page-gothic.ttf", "ipaexg.ttf", nullptr};
constexpr const char *kChineseFiles[] = {"mirelock-sans-sc.otf", nullptr};

const char *const *FileNames(Script script) {
    return script == Script::SimplifiedChinese ? kChineseFiles : kJapaneseFiles;
}

// Opened through SDL, as SDL_ttf opens fonts: a UTF-8 path works on every platform (Windows
// included, where the C library's own functions would read it in the local code page).
bool IsFile(const std::string &path) {
    SDL_RWops *file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file) {
        return false;
    }
    SDL_RWclose(file);
    return true;
}

} // namespace

FontFile BundledFonts::Locate(FaceKind, Language language, bool, bool) {
    FontFile file;
    for (Script script : {ScriptOf(language), Script::Japanese}) {
        for (const char *const *name = FileNames(script); *name; ++name) {
            if (IsFile(folder + *name)) {
                file.path = folder + *name;
                return file;
            }
        }
    }
    return file;
}

} // namespace mirelock
