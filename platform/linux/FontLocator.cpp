#include "platform/linux/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

namespace mirelock {

namespace {

// Hiragana "a": a Japanese face without it cannot show the game's texts.
constexpr FcChar32 kKanaProbe = 0x3042;
// "这" (this), a simplified character no Japanese face has: the Chinese texts need it.
constexpr FcChar32 kSimplifiedProbe = 0x8FD9;

// Formats FreeType (and so SDL_ttf) renders well; bitmap and Type 1 faces are passed over.
bool Scalable(FcPattern *font) {
    FcChar8 *format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) {
        return true; // older caches do not record it
    }
    std::string name = reinterpret_cast<const char *>(format);
    return name == "TrueType" || name == "CFF";
}

std::vector<const char *> ChineseFamilies(FaceKind kind) {
    if (kind == FaceKind::JapaneseSerif) {
        return {"Noto Serif CJK SC", "Source Han Serif SC", "AR PL UMing CN",
                "Noto Sans CJK SC",  "Source Han Sans SC",  "serif"};
    }
    // Noto Sans CJK SC first: the package depends on it and the page and the Windows zip carry
    // it, so that the Chinese texts take the same widths wherever they are drawn.
    return {"Noto Sans CJK SC",  "Source Han Sans SC",  "Source Han Sans CN", "WenQuanYi Micro Hei",
            "WenQuanYi Zen Hei", "Droid Sans Fallback", "sans-serif"};
}

std::vector<const char *> Families(FaceKind kind, Script script) {
    if (script == Script::SimplifiedChinese && kind != FaceKind::Monospace) {
        return ChineseFamilies(kind);
    }
    switch (kind) {
    case FaceKind::JapaneseSerif:
        return {"IPAexMincho",   "IPAMincho",     "Noto Serif CJK JP", "Source Han Serif JP",
                "Noto Serif JP", "TakaoExMincho", "TakaoMincho",       "serif"};
    case FaceKind::Monospace:
        return {"monospace"};
    case FaceKind::JapaneseSans:
        break;
    }
    // IPAex Gothic first: the package depends on it and the page carries it, so that the game's
    // texts take the same widths (and fit the same boxes) wherever it runs.
    return {"IPAexGothic", "Noto Sans CJK JP", "Source Han Sans JP", "IPAPGothic",
            "IPAGothic",   "TakaoPGothic",     "VL PGothic",         "sans-serif"};
}

} // namespace

const char *const FontLocator::kMissingJapaneseFont =
    "MIRELOCK: no Japanese font is installed, so the game's Japanese texts cannot be shown; it "
    "needs the IPAex Gothic font, from the Debian package fonts-ipaexfont-gothic";

const char *const FontLocator::kMissingChineseFont =
    "MIRELOCK: no Simplified Chinese font is installed, so the game's Chinese texts are drawn "
    "with the Japanese font, which lacks many of their characters; it needs Noto Sans CJK SC, "
    "from the Debian package fonts-noto-cjk";

FontLocator::FontLocator() : ready(FcInit() == FcTrue) {}

FontFile FontLocator::Locate(FaceKind kind, Language language, bool bold, bool italic) {
    const Script script = kind == FaceKind::Monospace ? Script::Japanese : ScriptOf(language);
    auto key = std::make_tuple(kind, script, bold, italic);
    auto it = found.find(key);
    if (it != found.end()) {
        return it->second;
    }
    FontFile file;
    if (kind == FaceKind::Monospace) {
        file = Query(kind, script, bold, italic, Coverage::Latin);
        if (file.path.empty()) {
            file = Locate(FaceKind::JapaneseSans, language, bold, italic); // some face beats none
        }
    } else if (script == Script::SimplifiedChinese) {
        file = Query(kind, script, bold, italic, Coverage::Simplified);
        if (file.path.empty()) {
            // The Japanese face draws the characters the two share, and the Latin ones.
            Tell(toldMissingChinese, kMissingChineseFont);
            file = Locate(kind, Language::Japanese, bold, italic);
        }
    } else {
        file = Query(kind, script, bold, italic, Coverage::Kana);
        if (file.path.empty()) {
            // Without kana the Japanese texts cannot be shown, but the Latin ones still can.
            file = Query(kind, script, bold, italic, Coverage::Latin);
            Tell(toldMissingJapanese, kMissingJapaneseFont);
        }
    }
    found[key] = file;
    return file;
}

void FontLocator::Tell(bool &told, const char *line) {
    if (ready && !told) {
        told = true;
        std::fprintf(stderr, "%s\n", line);
        std::fflush(stderr);
    }
}

FontFile FontLocator::Query(FaceKind kind, Script script, bool bold, bool italic,
                            Coverage coverage) const {
    FontFile file;
    if (!ready) {
        return file;
    }
    const FcChar32 probe = coverage == Coverage::Kana         ? kKanaProbe
                           : coverage == Coverage::Simplified ? kSimplifiedProbe
                                                              : 'A';
    FcPattern *pattern = FcPatternCreate();
    if (!pattern) {
        return file;
    }
    // Well-known faces of each kind first, then the generic family: fontconfig setups often
    // rank a gothic first for any Japanese query, serif included, when the mincho faces carry
    // no rule of their own.
    for (const char *family : Families(kind, script)) {
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    }
    if (coverage != Coverage::Latin) {
        FcLangSet *languages = FcLangSetCreate();
        FcLangSetAdd(languages, reinterpret_cast<const FcChar8 *>(
                                    coverage == Coverage::Simplified ? "zh-cn" : "ja"));
        FcPatternAddLangSet(pattern, FC_LANG, languages);
        FcLangSetDestroy(languages);
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    FcResult result = FcResultNoMatch;
    FcFontSet *fonts = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern *font = fonts->fonts[i];
        FcChar8 *path = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch || !Scalable(font)) {
            continue;
        }
        FcCharSet *characters = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch ||
            !FcCharSetHasChar(characters, probe)) {
            continue;
        }
        int index = 0;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        int slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        file.path = reinterpret_cast<const char *>(path);
        file.index = index;
        file.bold = weight >= FC_WEIGHT_DEMIBOLD;
        file.italic = slant != FC_SLANT_ROMAN;
        break;
    }
    if (fonts) {
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(pattern);
    return file;
}

} // namespace mirelock
