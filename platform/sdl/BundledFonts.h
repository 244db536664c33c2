#pragma once

// The faces the game carries, for where no installed font can be asked for (the web page) or
// trusted to fit the translations (Windows, see WindowsFontFolder): the files of one folder,
// one face for each script, which draws every kind (sans, serif, monospace) of it. The
// Japanese face is IPAex Gothic (cut down to the game's characters in the page, whole in the
// Windows zip), the Chinese one Noto Sans CJK SC cut down to the characters of the Chinese
// catalogue and the game's texts; a build without the Chinese catalogue carries none, and the
// Japanese face stands in.

#include "platform/sdl/FontSource.h"

#include <string>

namespace mirelock {

class BundledFonts final : public FontSource {
public:
    // folder ends with its separator ("/fonts/", "C:\\Games\\MIRELOCK\\fonts\\"), in UTF-8.
    explicit BundledFonts(std::string folder) : folder(std::move(folder)) {}

    // Regular and upright: bold and italic are drawn by style.
    FontFile Locate(FaceKind kind, Language language, bool bold, bool italic) override;

private:
    std::string folder;
};

} // namespace mirelock
