/*
 * Loads every picture of image.txt into entries at construction. UseLanguage then swaps
 * replacement entries into that map by exchanging unique_ptrs, so while a language is in use its
 * map in translated holds the entries it displaced, and a second swap restores them. Find and
 * GetHandle read whatever entry the map holds at that moment.
 */
#include "system/ImageRegistry.h"

#include "platform/Platform.h"
#include "system/ListFile.h"

namespace mirelock {

// The Japanese text is the catalogue key; the path is appended untranslated.
std::string ListOpenErrorMessage(const std::string &listPath, const Catalogue &catalogue) {
    return catalogue.Translate("[ERROR]ファイルオープンに失敗しました.\n>") + listPath;
}

ImageRegistry::ImageRegistry(Platform &platform, const std::string &imageDirectory,
                             const std::string &configDirectory, const Catalogue &catalogue) {
    (void)imageDirectory; // paths come from the list as written
    std::string listPath = WithTrailingSlash(configDirectory) + "image.txt";
    std::vector<ListRow> rows;
    if (!ReadListFile(platform, listPath, rows)) {
        platform.FatalError(ListOpenErrorMessage(listPath, catalogue));
    }
    for (const ListRow &row : rows) {
        if (row.size() < 2) {
            continue; // a name without a path names nothing to load
        }
        std::string name = NameFromField(row[0]);
        // Duplicates are judged by the registered name, so "[2,2]walk" and "walk" collide.
        if (entries.count(name)) {
            continue; // the first row of a name wins
        }
        entries.emplace(name, std::make_unique<ImageEntry>(platform, row[0], row[1]));
    }
}

void ImageRegistry::UseLanguage(Platform &platform, const std::string &configDirectory,
                                const std::string &code) {
    if (code == inUse) {
        return;
    }
    // The previous language must be swapped back first; otherwise its pictures would stay shown
    // for names the new language does not replace.
    if (!inUse.empty()) {
        SwapPictures(inUse); // the originals back
        inUse.clear();
    }
    if (code == "ja") {
        return;
    }
    // operator[] creates the map even when the list is missing, so a failed read is not retried
    // and the language swaps nothing.
    if (!translated.count(code)) {
        auto &pictures = translated[code];
        std::vector<ListRow> rows;
        if (ReadListFile(platform, WithTrailingSlash(configDirectory) + "image-" + code + ".txt",
                         rows)) {
            for (const ListRow &row : rows) {
                const std::string name = row.size() < 2 ? "" : NameFromField(row[0]);
                const ImageEntry *original = Find(name);
                // Names image.txt lacks, and repeats within the language list, are skipped.
                if (!original || pictures.count(name)) {
                    continue;
                }
                auto picture = std::make_unique<ImageEntry>(platform, row[0], row[1]);
                // Only a picture of the same frames: the hot spots are cut from their size.
                if (picture->frameWidth == original->frameWidth &&
                    picture->frameHeight == original->frameHeight &&
                    picture->frameCount == original->frameCount && picture->frameWidth > 0) {
                    pictures.emplace(name, std::move(picture));
                }
            }
        }
    }
    SwapPictures(code);
    inUse = code;
}

void ImageRegistry::SwapPictures(const std::string &code) {
    // Every name here was found in entries when it was loaded, so operator[] adds none.
    for (auto &[name, picture] : translated[code]) {
        std::swap(entries[name], picture);
    }
}

const ImageEntry *ImageRegistry::Find(const std::string &name) const {
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : it->second.get();
}

int ImageRegistry::GetHandle(const std::string &name, int frame) const {
    const ImageEntry *entry = Find(name);
    if (!entry || entry->handles.empty()) {
        return -1;
    }
    // With 4 handles, frame 3 gives handles[3], while 4 or 0 gives handles[0].
    if (frame < 1 || frame >= static_cast<int>(entry->handles.size())) {
        frame = 0;
    }
    return entry->handles[frame];
}

} // namespace mirelock
