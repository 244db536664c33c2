#pragma once

// Rendered texts, kept as textures so that a text drawn every frame (the message window, the
// quiz timer) is rasterised once and then only copied. Bounded by entries and by pixels; the
// least recently drawn text goes first.

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace mirelock {

struct TextKey {
    const void *font = nullptr; // the loaded font object (handles may share one)
    std::string text;           // as the game passed it
    int colour = 0;
    int edgeColour = 0;
    bool vertical = false;

    bool operator==(const TextKey &other) const {
        return font == other.font && colour == other.colour && edgeColour == other.edgeColour &&
               vertical == other.vertical && text == other.text;
    }
};

struct TextTexture {
    SDL_Texture *texture = nullptr; // null for a text with nothing to show; owned by the cache
    int width = 0;                  // in the frame's pixels
    int height = 0;
    int offsetX = 0; // where the texture goes relative to the text's top-left corner, in game
    int offsetY = 0; // units (the edge reaches out beyond the glyphs)
};

class TextTextureCache {
public:
    TextTextureCache(std::size_t maxEntries, std::size_t maxPixels);
    ~TextTextureCache();
    TextTextureCache(const TextTextureCache &) = delete;
    TextTextureCache &operator=(const TextTextureCache &) = delete;

    // The cached texture of key (now the most recent), or null.
    const TextTexture *Find(const TextKey &key);
    // Takes ownership of the texture and makes room by destroying the oldest entries.
    const TextTexture *Insert(const TextKey &key, const TextTexture &texture);
    void Clear();
    // A new bound on the pixels kept (a finer frame's texts are larger); the oldest go first.
    void SetMaxPixels(std::size_t maxPixels);

    std::size_t Size() const { return entries.size(); }
    std::size_t Pixels() const { return pixels; }

private:
    struct KeyHash {
        std::size_t operator()(const TextKey &key) const;
    };
    struct Entry {
        TextKey key;
        TextTexture texture;
    };
    void Evict();

    std::size_t maxEntries;
    std::size_t maxPixels;
    std::size_t pixels = 0;
    std::list<Entry> entries; // most recent first
    std::unordered_map<TextKey, std::list<Entry>::iterator, KeyHash> index;
};

} // namespace mirelock
