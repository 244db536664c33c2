#include "platform/sdl/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

namespace mirelock {

namespace {

constexpr int kDefaultSize = 16;
constexpr int kDefaultThickness = 6;
constexpr int kDefaultEdge = 1;
constexpr int kDefaultType = 1; // with an edge, not smoothed
constexpr int kEdgeBit = 1;
constexpr int kSmoothBit = 2;
constexpr int kBoldThickness = 7;
// Limits that keep a mistyped size from asking for giant glyph bitmaps.
constexpr int kMinSize = 4;
constexpr int kMaxSize = 400;
constexpr int kMaxEdge = 16;
// A few screens' worth of text; the message window and the quiz need a few dozen entries.
constexpr std::size_t kCacheEntries = 256;
// About 70 message lines: enough for every text on screen, small enough for the memory budget.
constexpr std::size_t kCachePixels = 1024u * 1024u;

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr Owned(SDL_Surface *surface) {
    return SurfacePtr(surface, &SDL_FreeSurface);
}

SDL_Color ColourOf(int colour) {
    return SDL_Color{static_cast<Uint8>((colour >> 16) & 0xFF),
                     static_cast<Uint8>((colour >> 8) & 0xFF), static_cast<Uint8>(colour & 0xFF),
                     255};
}

// SDL_ttf output as 32-bit ARGB, the one layout the compositing below works on.
SurfacePtr AsArgb(SDL_Surface *surface) {
    if (!surface) {
        return Owned(nullptr);
    }
    if (surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return Owned(surface);
    }
    SDL_Surface *converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    return Owned(converted);
}

SurfacePtr NewCanvas(int width, int height) {
    SDL_Surface *canvas =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (canvas) {
        SDL_FillRect(canvas, nullptr, 0);
    }
    return Owned(canvas);
}

// Hard glyph edges for the unsmoothed font types: coverage becomes all or nothing.
void Harden(SDL_Surface *surface) {
    for (int y = 0; y < surface->h; ++y) {
        auto *row =
            reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            Uint32 alpha = row[x] >> 24;
            row[x] = (row[x] & 0x00FFFFFFu) | (alpha >= 128 ? 0xFF000000u : 0u);
        }
    }
}

// Lays src over dst with its top-left at (dx, dy): straight (not premultiplied) alpha "over",
// so soft glyph borders keep their colour on a transparent canvas.
void BlendOver(const SDL_Surface *src, SDL_Surface *dst, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        const int ty = y + dy;
        if (ty < 0 || ty >= dst->h) {
            continue;
        }
        auto *from = reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(src->pixels) +
                                                      y * src->pitch);
        auto *to = reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const int tx = x + dx;
            if (tx < 0 || tx >= dst->w) {
                continue;
            }
            const Uint32 s = from[x];
            const Uint32 sa = s >> 24;
            if (sa == 0) {
                continue;
            }
            const Uint32 d = to[tx];
            const Uint32 da = d >> 24;
            if (sa == 255 || da == 0) {
                to[tx] = s;
                continue;
            }
            const Uint32 keep = da * (255 - sa);    // destination weight, scaled by 255
            const Uint32 outA255 = sa * 255 + keep; // resulting alpha, scaled by 255
            auto channel = [&](int shift) {
                Uint32 sc = (s >> shift) & 0xFF;
                Uint32 dc = (d >> shift) & 0xFF;
                return ((sc * sa * 255 + dc * keep) / outA255) << shift;
            };
            to[tx] = ((outA255 / 255) << 24) | channel(16) | channel(8) | channel(0);
        }
    }
}

// The characters of a UTF-8 text, one string each (for writing top to bottom).
std::vector<std::string> Characters(const std::string &utf8) {
    std::vector<std::string> characters;
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        length = std::min(length, utf8.size() - i);
        std::string character = utf8.substr(i, length);
        if (character != "\n" && character != "\r") {
            characters.push_back(character);
        }
        i += length;
    }
    return characters;
}

std::vector<std::string> Lines(const std::string &utf8) {
    std::vector<std::string> lines(1);
    for (char c : utf8) {
        if (c == '\n') {
            lines.emplace_back();
        } else if (c != '\r') {
            lines.back() += c;
        }
    }
    return lines;
}

} // namespace

struct TextRenderer::LoadedFont {
    TTF_Font *fill = nullptr;
    TTF_Font *edge = nullptr; // null for the types without an edge
    int edgeSize = 0;
    bool smooth = true;
    int lineSkip = 0;

    ~LoadedFont() {
        if (fill) {
            TTF_CloseFont(fill);
        }
        if (edge) {
            TTF_CloseFont(edge);
        }
    }
};

TextRenderer::TextRenderer(SDL_Renderer *renderer, TextConverter &converter, FontSource &fonts)
    : renderer(renderer), converter(converter), locator(fonts), cache(kCacheEntries, kCachePixels) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0) {
        maxTextureSide = std::min(info.max_texture_width, info.max_texture_height);
    }
}

TextRenderer::~TextRenderer() {
    cache.Clear(); // textures before the renderer goes
}

std::shared_ptr<TextRenderer::LoadedFont> TextRenderer::Open(FaceKind kind, int size, int thickness,
                                                             int fontType, int edgeSize,
                                                             bool italic) {
    const bool bold = thickness >= kBoldThickness;
    FontFile file = locator.Locate(kind, bold, italic);
    if (file.path.empty()) {
        return nullptr;
    }
    const bool hasEdge = (fontType & kEdgeBit) != 0 && edgeSize > 0;
    const int edge = hasEdge ? edgeSize : 0;
    const bool smooth = (fontType & kSmoothBit) != 0;
    int style = TTF_STYLE_NORMAL;
    if (bold && !file.bold) {
        style |= TTF_STYLE_BOLD;
    }
    if (italic && !file.italic) {
        style |= TTF_STYLE_ITALIC;
    }
    FontKey key{file.path, file.index, size, style, edge, smooth};
    auto known = opened.find(key);
    if (known != opened.end()) {
        return known->second;
    }

    auto font = std::make_shared<LoadedFont>();
    font->fill = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (!font->fill) {
        return nullptr;
    }
    TTF_SetFontStyle(font->fill, style);
    if (hasEdge) {
        font->edge = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
        if (font->edge) {
            TTF_SetFontStyle(font->edge, style);
            TTF_SetFontOutline(font->edge, edge);
            font->edgeSize = edge;
        }
    }
    font->smooth = smooth;
    font->lineSkip = TTF_FontLineSkip(font->fill);
    opened[key] = font;
    return font;
}

int TextRenderer::CreateFont(const std::string &faceCp932, int size, int thickness, int fontType,
                             int edgeSize, int italic) {
    if (size < 0) {
        size = kDefaultSize;
    }
    size = std::clamp(size, kMinSize, kMaxSize);
    if (thickness < 0) {
        thickness = kDefaultThickness;
    }
    if (fontType < 0) {
        fontType = kDefaultType;
    }
    if (edgeSize < 0) {
        edgeSize = kDefaultEdge;
    }
    edgeSize = std::min(edgeSize, kMaxEdge);
    FaceKind kind = FontSource::KindOf(converter.ToUtf8(faceCp932));
    const int handle = nextHandle++;
    if (nextHandle <= 0) {
        nextHandle = 1; // after two thousand million fonts; keeps 0 and negatives unused
    }
    // Opened the first time it draws: the game registers all its fonts at start-up, and
    // finding and opening them would hold up the first frame, which shows no text.
    requested[handle] = FontRequest{kind, size, thickness, fontType, edgeSize, italic != 0};
    return handle;
}

TextRenderer::LoadedFont *TextRenderer::FontOf(int font) {
    if (font == kDefaultFont) {
        if (!defaultTried) {
            defaultTried = true;
            defaultFont = Open(FaceKind::JapaneseSans, kDefaultSize, kDefaultThickness,
                               kDefaultType, kDefaultEdge, false);
        }
        return defaultFont.get();
    }
    auto it = fonts.find(font);
    if (it == fonts.end()) {
        auto request = requested.find(font);
        if (request == requested.end()) {
            return nullptr;
        }
        const FontRequest &r = request->second;
        it =
            fonts.emplace(font, Open(r.kind, r.size, r.thickness, r.fontType, r.edgeSize, r.italic))
                .first;
        requested.erase(request);
    }
    return it->second.get();
}

SDL_Surface *TextRenderer::RenderPiece(LoadedFont &font, const std::string &piece, int colour,
                                       int edgeColour, int &padding) {
    padding = 0;
    if (piece.empty()) {
        return nullptr;
    }
    SurfacePtr fill = AsArgb(TTF_RenderUTF8_Blended(font.fill, piece.c_str(), ColourOf(colour)));
    if (!fill) {
        return nullptr;
    }
    if (!font.smooth) {
        Harden(fill.get());
    }
    if (!font.edge) {
        return fill.release();
    }
    SurfacePtr edge =
        AsArgb(TTF_RenderUTF8_Blended(font.edge, piece.c_str(), ColourOf(edgeColour)));
    if (!edge) {
        return fill.release();
    }
    if (!font.smooth) {
        Harden(edge.get());
    }
    // The outlined glyphs reach edgeSize pixels further on every side.
    padding = std::max(0, (edge->w - fill->w) / 2);
    BlendOver(fill.get(), edge.get(), padding, std::max(0, (edge->h - fill->h) / 2));
    return edge.release();
}

bool TextRenderer::Render(LoadedFont &font, const std::string &utf8, int colour, int edgeColour,
                          bool vertical, TextTexture &out) {
    std::vector<std::string> pieces = vertical ? Characters(utf8) : Lines(utf8);
    struct Placed {
        SurfacePtr surface = Owned(nullptr);
        int x = 0;
        int y = 0;
    };
    std::vector<Placed> placed;
    int columnWidth = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        int padding = 0;
        Placed piece;
        piece.surface = Owned(RenderPiece(font, pieces[i], colour, edgeColour, padding));
        piece.y = static_cast<int>(i) * font.lineSkip - padding;
        piece.x = -padding;
        if (piece.surface) {
            columnWidth = std::max(columnWidth, piece.surface->w - 2 * padding);
            placed.push_back(std::move(piece));
        }
    }
    if (placed.empty()) {
        return true; // nothing visible (an empty text, blanks only): an empty entry
    }
    if (vertical) {
        for (Placed &piece : placed) {
            const int padding = -piece.x;
            piece.x += (columnWidth - (piece.surface->w - 2 * padding)) / 2;
        }
    }
    int left = placed[0].x, top = placed[0].y, right = left, bottom = top;
    for (const Placed &piece : placed) {
        left = std::min(left, piece.x);
        top = std::min(top, piece.y);
        right = std::max(right, piece.x + piece.surface->w);
        bottom = std::max(bottom, piece.y + piece.surface->h);
    }
    // Text beyond the largest texture would be far off the 640 x 480 screen: cut it there.
    const int width = std::min(right - left, maxTextureSide);
    const int height = std::min(bottom - top, maxTextureSide);
    SurfacePtr canvas = Owned(nullptr);
    if (placed.size() == 1 && placed[0].surface->w <= width && placed[0].surface->h <= height) {
        canvas = std::move(placed[0].surface);
    } else {
        canvas = NewCanvas(width, height);
        if (!canvas) {
            return false;
        }
        for (const Placed &piece : placed) {
            BlendOver(piece.surface.get(), canvas.get(), piece.x - left, piece.y - top);
        }
    }
    out.texture = SDL_CreateTextureFromSurface(renderer, canvas.get());
    if (!out.texture) {
        return false;
    }
    SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
    out.width = canvas->w;
    out.height = canvas->h;
    out.offsetX = left;
    out.offsetY = top;
    return true;
}

int TextRenderer::Width(int font, const std::string &textCp932) {
    LoadedFont *loaded = FontOf(font);
    if (!loaded || textCp932.empty()) {
        return 0;
    }
    // The edge font is the outline drawn under the glyphs, so it is the wider of the two.
    TTF_Font *widest = loaded->edge ? loaded->edge : loaded->fill;
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(widest, converter.ToUtf8(textCp932).c_str(), &width, &height) != 0) {
        return 0;
    }
    return width;
}

int TextRenderer::Draw(int font, int x, int y, const std::string &textCp932, int colour,
                       int edgeColour, Uint8 opacity, bool vertical) {
    LoadedFont *loaded = FontOf(font);
    if (!loaded || !renderer) {
        return -1;
    }
    TextKey key{loaded, textCp932, colour & 0xFFFFFF, loaded->edge ? (edgeColour & 0xFFFFFF) : 0,
                vertical};
    const TextTexture *entry = cache.Find(key);
    if (!entry) {
        TextTexture rendered;
        if (!Render(*loaded, converter.ToUtf8(textCp932), key.colour, key.edgeColour, vertical,
                    rendered)) {
            return 0; // out of memory for this one text: skip it this frame, try again later
        }
        entry = cache.Insert(key, rendered);
    }
    if (entry->texture) {
        SDL_SetTextureAlphaMod(entry->texture, opacity);
        SDL_Rect target{x + entry->offsetX, y + entry->offsetY, entry->width, entry->height};
        SDL_RenderCopy(renderer, entry->texture, nullptr, &target);
    }
    return 0;
}

} // namespace mirelock
