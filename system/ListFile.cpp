/*
 * Reads the tab-separated lists line by line through the platform, converting each CP932 line to
 * UTF-8 before cutting it at tabs, and keeps only rows with at least one field.
 */
#include "system/ListFile.h"

#include "platform/Platform.h"
#include "system/Cp932Codec.h"

namespace mirelock {

namespace {
constexpr int kLineBufferSize = 65536;
}

// "a\t\tb\t" gives {"a", "b"}; an empty line gives no fields.
ListRow SplitFields(const std::string &line, char separator) {
    ListRow fields;
    std::size_t start = 0;
    while (true) {
        std::size_t found = line.find(separator, start);
        if (found == std::string::npos) {
            if (start < line.size()) {
                fields.push_back(line.substr(start));
            }
            return fields;
        }
        if (found > start) {
            fields.push_back(line.substr(start, found - start));
        }
        start = found + 1;
    }
}

int ReadListFile(Platform &platform, const std::string &path, std::vector<ListRow> &rows) {
    rows.clear();
    int file = platform.OpenFile(path);
    // rows is already cleared, so a failed open leaves it empty.
    if (file == 0) {
        return 0;
    }
    std::string buffer(kLineBufferSize, '\0');
    while (!platform.AtEndOfFile(file)) {
        int length = platform.ReadLine(file, buffer.data(), kLineBufferSize);
        if (length <= 0) {
            continue;
        }
        // Only the length bytes just read are converted, so leftovers of a longer earlier line in
        // the buffer are ignored.
        ListRow fields = SplitFields(Cp932ToUtf8(std::string_view(buffer.data(), length)), '\t');
        if (!fields.empty()) {
            rows.push_back(std::move(fields));
        }
    }
    platform.CloseFile(file);
    return 1;
}

std::string WithTrailingSlash(const std::string &directory) {
    // An empty directory stays empty, so the list name that follows is used as it stands.
    if (directory.empty() || directory.back() == '/') {
        return directory;
    }
    return directory + "/";
}

} // namespace mirelock
