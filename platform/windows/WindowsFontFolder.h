#pragma once

// Fonts on Windows: the faces the game names are Windows' own (Meiryo, MS Mincho, Consolas),
// so they are looked up by their files in the Windows font folder (%WINDIR%\Fonts), the nearest
// installed relative of each kind after them (Yu Gothic, MS Gothic, Yu Mincho). Where none is
// installed, the faces that come with the game (fonts\ beside MIRELOCK.exe) stand in for every
// kind. Paths come back as UTF-8, as SDL_ttf opens them.
//
// Only Japanese is drawn with Windows' faces. The other languages are drawn with the faces the
// game carries (IPAex Gothic, Noto Sans CJK SC cut down), the very faces their lines are laid
// out and measured with when the game is built (tests/layout): Meiryo's Latin letters are wider
// than IPAex Gothic's, and the English lines that come within a few pixels of the message
// window's width would take one more line than the window holds. Japanese is cut by characters,
// whose full width Meiryo shares, as the game always drew it.

#include "platform/sdl/FontSource.h"

#include <string>

namespace mirelock {

class WindowsFontFolder final : public FontSource {
public:
    // bundled: the faces that come with the game (a BundledFonts on BundledFolder()).
    explicit WindowsFontFolder(FontSource &bundled) : bundled(bundled) {}

    FontFile Locate(FaceKind kind, Language language, bool bold, bool italic) override;

    // fonts\ beside the program, wherever it was started from, in UTF-8.
    static std::string BundledFolder();

private:
    FontSource &bundled;
};

} // namespace mirelock
