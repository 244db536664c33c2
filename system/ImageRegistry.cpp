#include "system/ImageRegistry.h"

#include "platform/Platform.h"
#include "system/ListFile.h"

namespace mirelock {

std::string ListOpenErrorMessage(const std::string &listPath) {
    return "[ERROR]ファイルオープンに失敗しました.\n>" + listPath;
}

ImageRegistry::ImageRegistry(Platform &platform, const std::string &imageDirectory,
                             const std::string &configDirectory) {
    (void)imageDirectory; // paths come from the list as written
    std::string listPath = WithTrailingSlash(configDirectory) + "image.txt";
    std::vector<ListRow> rows;
    if (!ReadListFile(platform, listPath, rows)) {
        platform.FatalError(ListOpenErrorMessage(listPath));
    }
    for (const ListRow &row : rows) {
        if (row.size() < 2) {
            continue; // a name without a path names nothing to load
        }
        std::string name = NameFromField(row[0]);
        if (entries.count(name)) {
            continue; // the first row of a name wins
        }
        entries.emplace(name, std::make_unique<ImageEntry>(platform, row[0], row[1]));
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
    if (frame < 1 || frame >= static_cast<int>(entry->handles.size())) {
        frame = 0;
    }
    return entry->handles[frame];
}

} // namespace mirelock
