#pragma once

// One registered picture: a single image or a sheet cut into a grid of equal frames, with the
// platform handle of every frame and the size of one frame.

#include <string>
#include <vector>

namespace mirelock {

class Platform;

// The grid named by a list's name field: "[columns,rows]name". valid is false when the field
// carries no bracketed text with a comma.
struct GridPrefix {
    bool valid = false;
    int columns = 0;
    int rows = 0;
};

// Parses the grid prefix of a name field (atoi-like numbers: blanks, sign, digits).
GridPrefix ParseGridPrefix(const std::string &nameField);
// The registered name: everything after the first "]", or the whole field without one.
std::string NameFromField(const std::string &nameField);

class ImageEntry {
public:
    // Parses the grid of nameField and loads path through the platform.
    ImageEntry(Platform &platform, const std::string &nameField, const std::string &path);

    std::string nameField;
    std::string path;
    std::string kind = "normal"; // "normal" single picture, "div" sheet
    int columns = 1;
    int rows = 1;
    int frameCount = 1;
    std::vector<int> handles; // one per frame, in frame order
    int frameWidth = 0;       // 0 when the file could not be read
    int frameHeight = 0;
};

} // namespace mirelock
