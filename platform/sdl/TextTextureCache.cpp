/*
 * Keeps rendered text textures in a list ordered most recent first, with an unordered_map from key
 * to list position so that lookup and reordering both take constant time. Find moves a hit to the
 * front, and Insert replaces any entry of the same key before pushing the new one to the front.
 * Evict then drops entries from the back until the count and the pixel total both fit. The pixel
 * total is kept by adding and subtracting width times height, so every path that removes an entry
 * subtracts its area and destroys its SDL texture.
 */
#include "platform/sdl/TextTextureCache.h"

#include <SDL.h>

#include <functional>

namespace mirelock {

namespace {
// Computed in size_t so that a large texture's width times height cannot overflow int; an empty
// text (0 x 0) counts 0.
std::size_t Area(const TextTexture &texture) {
    return static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height);
}
} // namespace

std::size_t TextTextureCache::KeyHash::operator()(const TextKey &key) const {
    std::size_t h = std::hash<std::string>()(key.text);
    auto mix = [&h](std::size_t value) {
        // Folds each field into the running hash together with shifted copies of it, so that keys
        // differing in one field land apart.
        h ^= value + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    };
    mix(std::hash<const void *>()(key.font));
    mix(static_cast<std::size_t>(static_cast<unsigned>(key.colour)));
    mix(static_cast<std::size_t>(static_cast<unsigned>(key.edgeColour)));
    mix(key.vertical ? 1 : 0);
    return h;
}

TextTextureCache::TextTextureCache(std::size_t maxEntries, std::size_t maxPixels)
    : maxEntries(maxEntries < 1 ? 1 : maxEntries), maxPixels(maxPixels) {}

TextTextureCache::~TextTextureCache() {
    Clear();
}

void TextTextureCache::SetMaxPixels(std::size_t bound) {
    maxPixels = bound;
    Evict();
}

const TextTexture *TextTextureCache::Find(const TextKey &key) {
    auto it = index.find(key);
    if (it == index.end()) {
        return nullptr;
    }
    // splice relinks the node without copying it, so the index's iterator and the returned pointer
    // stay valid.
    entries.splice(entries.begin(), entries, it->second);
    return &entries.front().texture;
}

const TextTexture *TextTextureCache::Insert(const TextKey &key, const TextTexture &texture) {
    auto it = index.find(key);
    if (it != index.end()) {
        // Replaced: the old texture goes.
        pixels -= Area(it->second->texture);
        if (it->second->texture.texture) {
            SDL_DestroyTexture(it->second->texture.texture);
        }
        entries.erase(it->second);
        index.erase(it);
    }
    entries.push_front(Entry{key, texture});
    index[key] = entries.begin();
    pixels += Area(texture);
    Evict();
    return &entries.front().texture;
}

void TextTextureCache::Evict() {
    // The newest entry always stays, even when it alone is over the pixel budget.
    while (entries.size() > 1 && (entries.size() > maxEntries || pixels > maxPixels)) {
        Entry &oldest = entries.back();
        pixels -= Area(oldest.texture);
        if (oldest.texture.texture) {
            SDL_DestroyTexture(oldest.texture.texture);
        }
        index.erase(oldest.key);
        entries.pop_back();
    }
}

void TextTextureCache::Clear() {
    for (Entry &entry : entries) {
        if (entry.texture.texture) {
            SDL_DestroyTexture(entry.texture.texture);
        }
    }
    entries.clear();
    index.clear();
    pixels = 0;
}

} // namespace mirelock
