#pragma once

// The plain-text list format shared by the image and sound lists: CP932 text (given to the game
// as UTF-8), CR LF lines (a lone LF is not a line end), lines of at most 65,535 bytes, empty
// lines skipped, fields cut at tabs with empty pieces dropped, no comments.

#include <string>
#include <vector>

namespace mirelock {

class Platform;

using ListRow = std::vector<std::string>;

// Reads a list through the platform's file layer. Returns 1 on success, 0 when the file cannot
// be opened (rows is then left empty).
int ReadListFile(Platform &platform, const std::string &path, std::vector<ListRow> &rows);

// Cuts line at every separator, dropping empty pieces.
ListRow SplitFields(const std::string &line, char separator);

// A directory with "/" appended unless it already ends in one; an empty one stays empty.
std::string WithTrailingSlash(const std::string &directory);

} // namespace mirelock
