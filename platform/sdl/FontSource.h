#pragma once

// The piece of the SDL backend that finds the font files for the faces the game names. The
// game names Windows faces ("メイリオ", "MS 明朝", "consolas"); what matters is their kind: a
// Japanese sans-serif, a Japanese serif, a monospace. On the desktop fontconfig finds installed
// fonts (FontLocator); a browser build has one bundled file for every kind.

#include <string>

namespace mirelock {

enum class FaceKind {
    JapaneseSans,
    JapaneseSerif,
    Monospace,
};

struct FontFile {
    std::string path;    // empty when no usable font is installed
    int index = 0;       // the face inside a collection file
    bool bold = false;   // the face itself is bold (no need to embolden it)
    bool italic = false; // the face itself is slanted
};

class FontSource {
public:
    virtual ~FontSource() = default;

    // The kind of a face name given in UTF-8; names that are not recognised read as the
    // Japanese sans-serif, the game's main face.
    static FaceKind KindOf(const std::string &faceUtf8);

    // The best font of that kind there is.
    virtual FontFile Locate(FaceKind kind, bool bold, bool italic) = 0;
};

} // namespace mirelock
