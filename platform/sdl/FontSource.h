#pragma once

// The piece of the SDL backend that finds the font files for the faces the game names. The
// game names Windows faces ("メイリオ", "MS 明朝", "consolas"); what matters is their kind: a
// Japanese sans-serif, a Japanese serif, a monospace. On the desktop fontconfig finds installed
// fonts (FontLocator); a browser build has the faces it carries (BundledFonts).
//
// The face is chosen for the language the game speaks: Japanese, English and Spanish are drawn
// with the Japanese faces (IPAex Gothic has the accented Latin letters, and the game's layouts
// were made with it), Simplified Chinese with a Chinese face (Han characters drawn in the
// Japanese forms would read as foreign to a Chinese player). A character the chosen face lacks
// is drawn with the first other language's face that has it (TextRenderer).

#include "system/Language.h"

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

// The writing systems the game's languages need faces for.
enum class Script {
    Japanese,          // kana, kanji and Latin letters: Japanese, English, Spanish
    SimplifiedChinese, // Simplified Chinese characters
};

// The script whose faces draw a language.
Script ScriptOf(Language language);

class FontSource {
public:
    virtual ~FontSource() = default;

    // The kind of a face name given in UTF-8; names that are not recognised read as the
    // Japanese sans-serif, the game's main face.
    static FaceKind KindOf(const std::string &faceUtf8);

    // The best font of that kind there is for texts in the language; empty when there is none.
    virtual FontFile Locate(FaceKind kind, Language language, bool bold, bool italic) = 0;
};

} // namespace mirelock
