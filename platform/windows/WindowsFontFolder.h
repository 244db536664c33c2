#pragma once

// Fonts on Windows: the faces the game names are Windows' own (Meiryo, MS Mincho, Consolas),
// so they are looked up by their files in the Windows font folder (%WINDIR%\Fonts), the nearest
// installed relative of each kind after them (Yu Gothic, MS Gothic, Yu Mincho). Where none is
// installed, the font that comes with the game (fonts\ beside MIRELOCK.exe) stands in for every
// kind. Paths come back as UTF-8, as SDL_ttf opens them.

#include "platform/sdl/FontSource.h"

#include <string>

namespace mirelock {

class WindowsFontFolder final : public FontSource {
public:
    FontFile Locate(FaceKind kind, bool bold, bool italic) override;
};

} // namespace mirelock
