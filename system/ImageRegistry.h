#pragma once

// Every picture of the game by its short name, loaded once at start-up from "image.txt".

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
    ImageRegistry(Platform &platform, const std::string &imageDirectory,
                  const std::string &configDirectory);

    // Handle of a frame; an index outside 1 .. frames - 1 gives frame 0; -1 for an unknown name.
    int GetHandle(const std::string &name, int frame) const;
    // The entry of a name, or nullptr. Never adds an entry.
    const ImageEntry *Find(const std::string &name) const;

    std::map<std::string, std::unique_ptr<ImageEntry>> entries;
};

// The fatal message for a resource list that cannot be opened (CP932).
std::string ListOpenErrorMessage(const std::string &listPath);

} // namespace mirelock
