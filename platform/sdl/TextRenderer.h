#pragma once

// The game's fonts and text drawing on SDL_ttf. A font is a face kind found by the FontSource,
// a pixel size, a weight and a type: bit 1 of the type draws a one-pixel (or edge-size) edge
// around the glyphs in the edge colour, bit 2 smooths the glyphs. The edge is rendered with a
// second font object set to outline (changing the outline of a font throws its glyph cache
// away, so one object per role keeps both caches warm) and the glyphs are laid over it.
// Texts arrive as UTF-8 and are cached as textures once rendered.
//
// The glyphs are placed here, one by one at the advances FreeType gives, rather than by
// SDL_ttf's own line layout: that layout depends on how the library was built (with HarfBuzz,
// as Linux distributions build it, the widening of the bold style is left out of the advances
// and bold letters run into each other; without it, as the page's copy is built, it is kept),
// and the game must measure and draw every text alike on every platform. A bold style drawn
// by widening the glyphs widens their advances by as much, so bold letters keep the gaps of
// the regular face, as bold type does.
//
// On a frame drawn k times finer, a text is laid out exactly as at 640 x 480 (the same line
// breaks, widths and glyph places, in game units) and each glyph is drawn from the face opened at
// k times the size, its edge k times as wide, at k times its place: a translation that fits at
// 640 x 480 fits at every k, and the letters are sharp at the screen's own pixels.
//
// The faces are those of the language the game speaks (see FontSource). A character the face
// lacks is drawn with the first face of another language that has it, its baseline on the
// line's: the Japanese title's "简体中文" shows in full, and so would a Japanese name in a Chinese
// text. The other faces are looked for only when such a character comes up.

#include "platform/sdl/FontSource.h"
#include "platform/sdl/TextTextureCache.h"
#include "system/Language.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace mirelock {

class TextRenderer {
public:
    // The font DrawString uses: size 16, normal weight, with an edge of 1, not smoothed.
    static constexpr int kDefaultFont = 0;

    TextRenderer(SDL_Renderer *renderer, FontSource &fonts);
    ~TextRenderer();
    TextRenderer(const TextRenderer &) = delete;
    TextRenderer &operator=(const TextRenderer &) = delete;

    // A new handle, never 0, also when the face could not be opened (its texts then draw
    // nothing and report -1). -1 for size, thickness, type or edge size means the default.
    int CreateFont(const std::string &face, int size, int thickness, int fontType, int edgeSize,
                   int italic);

    // Draws text with its top-left corner at (x, y) in game units, at the given opacity,
    // onto a frame of `scale` pixels per unit. Returns 0, or -1 when the handle is not a font (or
    // its face could not be opened).
    int Draw(int font, int x, int y, const std::string &text, int colour, int edgeColour,
             Uint8 opacity, bool vertical, int scale = 1);

    // Width in pixels of text drawn with the font, its edge included; 0 when the handle
    // is not a font.
    int Width(int font, const std::string &text);

    // Whether a handle names a font whose face could be opened.
    bool IsFont(int font) { return FontOf(font) != nullptr; }

    // The language whose faces draw the texts from now on.
    void UseLanguage(Language language);
    // Counts the changes of faces: a text drawn before a change looks different after it.
    long Generation() const { return generation; }

    std::size_t CachedTexts() const { return cache.Size(); }

private:
    struct LoadedFont;
    // The file, its face index, size, style, edge and smoothing, and the frame scale it is for.
    using FontKey = std::tuple<std::string, int, int, int, int, bool, int>;

    struct FontRequest {
        FaceKind kind;
        int size, thickness, fontType, edgeSize;
        bool italic;
    };
    std::shared_ptr<LoadedFont> Open(const FontRequest &request, int scale = 1);
    // The font of a file for a request (shared with every request that comes to the same).
    std::shared_ptr<LoadedFont> OpenFile(const FontFile &file, const FontRequest &request,
                                         int scale);
    // The face that draws a character in a font: 0 for the font's own, i for its fallback i - 1.
    int SourceOf(LoadedFont &font, Uint32 point);
    // Fallback i - 1 of a font, or the font itself when there is none.
    LoadedFont &FaceAt(LoadedFont &font, int source);
    LoadedFont *FontOf(int font);
    // The face a font draws with on a frame of `scale` pixels per unit (the font itself at 1).
    LoadedFont *Finer(LoadedFont &font, int scale);
    // Texts of one frame scale at a time: a new scale empties the cache.
    void UseScale(int scale);
    struct Layout;
    // Where each glyph of the text goes, and the box of the drawn text, edge included.
    Layout LayOut(LoadedFont &font, const std::string &utf8, bool vertical);
    // Lays the text out with `measure` and draws it with `face`, `scale` times finer.
    bool Render(LoadedFont &measure, LoadedFont &face, int scale, const std::string &utf8,
                int colour, int edgeColour, bool vertical, TextTexture &out);

    SDL_Renderer *renderer;
    FontSource &locator;
    TextTextureCache cache;
    int maxTextureSide = 16384;
    int cacheScale = 1;
    Language language = Language::Japanese;
    long generation = 0;
    std::map<int, FontRequest> requested;             // every handle given out
    std::map<int, std::shared_ptr<LoadedFont>> fonts; // opened; null: a handle whose face failed
    std::map<FontKey, std::shared_ptr<LoadedFont>> opened;
    std::shared_ptr<LoadedFont> defaultFont;
    bool defaultTried = false;
    int nextHandle = 1;
};

} // namespace mirelock
