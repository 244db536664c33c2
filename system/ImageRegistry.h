#pragma once

// Every picture of the game by its short name, loaded once at start-up from "image.txt".

#include "system/Catalogue.h"
#include "system/ImageEntry.h"

#include <map>
#include <memory>
#include <string>

namespace mirelock {

class Platform;

class ImageRegistry {
public:
    // Reads configDirectory + "image.txt" and loads every row. A list that cannot be opened is
    // fatal (the platform shows the message and ends the process with exit code 1).
    // The catalogue translates the fatal message.
    ImageRegistry(Platform &platform, const std::string &imageDirectory,
                  const std::string &configDirectory, const Catalogue &catalogue = Catalogue());

    // Handle of a frame; an index outside 1 .. frames - 1 gives frame 0; -1 for an unknown name.
    int GetHandle(const std::string &name, int frame) const;
    // The entry of a name, or nullptr. Never adds an entry.
    const ImageEntry *Find(const std::string &name) const;

    // Shows the pictures of a language: those listed in configDirectory + "image-<code>.txt"
    // (read once, the first time the language is used) take the place of the originals of the
    // same name and frame size; the others, and every picture for Japanese, are the originals.
    // A missing list or picture leaves the originals.
    void UseLanguage(Platform &platform, const std::string &configDirectory,
                     const std::string &code);

    std::map<std::string, std::unique_ptr<ImageEntry>> entries;

private:
    void SwapPictures(const std::string &code);

    // Per language, the pictures it shows instead of the originals; while a language is in
    // use, its map holds the originals it replaced.
    std::map<std::string, std::map<std::string, std::unique_ptr<ImageEntry>>> translated;
    std::string inUse; // the language whose pictures are swapped in; empty for none
};

// The fatal message for a resource list that cannot be opened, in the catalogue's
// language.
std::string ListOpenErrorMessage(const std::string &listPath,
                                 const Catalogue &catalogue = Catalogue());

} // namespace mirelock
