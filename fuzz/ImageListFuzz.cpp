// Any bytes as the image list, over a small fixed set of pictures: the name-field rules, the
// registry built from the rows and its frame-handle lookups must stay consistent.

#include "fuzz/FuzzSupport.h"
#include "platform/fake/FakePlatform.h"
#include "system/ImageEntry.h"
#include "system/ImageRegistry.h"
#include "system/ListFile.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mirelock::fuzz {
namespace {

struct Picture {
    int width;
    int height;
};

// The pictures the seed lists name; "image/broken.png" is not a PNG and "image/gone.png" does
// not exist.
const std::map<std::string, Picture> &Pictures() {
    static const std::map<std::string, Picture> pictures = {
        {"image/sheet.png", {256, 64}},
        {"image/wall.png", {640, 180}},
        {"image/tiny.png", {3, 1}},
    };
    return pictures;
}

ScratchDir &Scratch() {
    static ScratchDir scratch;
    return scratch;
}

enum class Load { Picture, Fails, Unknown };

// What loading path in the scratch folder must give, by the file it reaches however it is
// spelt ("image//wall.png", "image/./wall.png", a zero byte cutting the path short).
Load Classify(const std::string &path, const Picture *&picture) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path file = fs::path(Scratch().Path() + "/" + AsCPath(path));
    for (const auto &[known, size] : Pictures()) {
        if (fs::equivalent(file, Scratch().Path() + "/" + known, error)) {
            picture = &size;
            return Load::Picture;
        }
    }
    if (!fs::is_regular_file(file, error) ||
        fs::equivalent(file, Scratch().Path() + "/image/broken.png", error)) {
        return Load::Fails;
    }
    return Load::Unknown;
}

// A number in the manner of the C library's strtol, brought into the range the grid reader
// keeps (it saturates at INT_MAX either way of the sign).
int ReferenceNumber(const std::string &text) {
    std::string terminated = AsCPath(text);
    long long value = std::strtoll(terminated.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, -INT_MAX, INT_MAX));
}

// The name-field rules, read from the field independently of the registry's parser.
void CheckNameField(const std::string &field) {
    const std::size_t open = field.find('[');
    const std::size_t close = field.find(']');

    std::string name = NameFromField(field);
    if (close == std::string::npos) {
        Require(name == field, "a field without ] is the name");
    } else {
        Require(name.size() == field.size() - close - 1 &&
                    field.compare(close + 1, std::string::npos, name) == 0,
                "the name follows the first ]");
    }

    GridPrefix grid = ParseGridPrefix(field);
    bool bracketed = open != std::string::npos && close != std::string::npos && open < close &&
                     close - open >= 2;
    std::string inside = bracketed ? field.substr(open + 1, close - open - 1) : std::string();
    std::size_t comma = inside.find(',');
    Require(grid.valid == (bracketed && comma != std::string::npos),
            "a grid is bracket text with a comma");
    if (grid.valid) {
        Require(grid.columns == ReferenceNumber(inside.substr(0, comma)), "columns read as atoi");
        Require(grid.rows == ReferenceNumber(inside.substr(comma + 1)), "rows read as atoi");
    } else {
        Require(grid.columns == 0 && grid.rows == 0, "no grid gives no numbers");
    }
}

void CheckEntry(const std::string &name, const ImageEntry &entry, const ImageRegistry &registry,
                const std::set<int> &liveHandles) {
    Require(NameFromField(entry.nameField) == name, "an entry is stored under its name");
    Require(entry.columns >= 1 && entry.rows >= 1, "a grid has at least one frame each way");
    Require(entry.frameCount == entry.columns * entry.rows, "frame count is columns x rows");
    Require(static_cast<int>(entry.handles.size()) == entry.frameCount, "one handle per frame");
    GridPrefix grid = ParseGridPrefix(entry.nameField);
    bool sheet = grid.valid && grid.columns >= 1 && grid.rows >= 1;
    if (entry.kind == "normal") {
        Require(entry.columns == 1 && entry.rows == 1, "a single picture is one frame");
    } else {
        Require(entry.kind == "div", "kind is normal or div");
        Require(sheet && entry.columns == grid.columns && entry.rows == grid.rows,
                "a sheet has the grid of its name field");
    }
    if (sheet && static_cast<long long>(grid.columns) * grid.rows <= 4096) {
        Require(entry.kind == "div", "a grid of at least one frame each way makes a sheet");
    }

    const Picture *known = nullptr;
    switch (Classify(entry.path, known)) {
    case Load::Picture: {
        Require(entry.frameWidth == known->width / entry.columns &&
                    entry.frameHeight == known->height / entry.rows,
                "frame size is the picture's size over the grid");
        std::set<int> distinct(entry.handles.begin(), entry.handles.end());
        Require(static_cast<int>(distinct.size()) == entry.frameCount,
                "every frame has a handle of its own");
        for (int handle : entry.handles) {
            Require(liveHandles.count(handle) == 1, "frame handles are live pictures");
        }
        break;
    }
    case Load::Fails:
        Require(entry.frameWidth == 0 && entry.frameHeight == 0, "a failed load has no size");
        for (int handle : entry.handles) {
            Require(handle == -1, "a failed load has invalid handles");
        }
        break;
    case Load::Unknown:
        break; // another file of the scratch folder, such as the list itself
    }
    Require(entry.frameWidth >= 0 && entry.frameHeight >= 0, "sizes are never negative");

    const int frames = entry.frameCount;
    for (int frame : {INT_MIN, -1, 0, 1, frames - 1, frames, frames + 1, INT_MAX}) {
        int expected = (frame >= 1 && frame < frames) ? entry.handles[frame] : entry.handles[0];
        Require(registry.GetHandle(name, frame) == expected, "frame index outside gives frame 0");
    }
}

} // namespace
} // namespace mirelock::fuzz

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    using namespace mirelock::fuzz;
    for (const auto &[path, picture] : Pictures()) {
        mirelock::WriteFakePng(Scratch().File(path), picture.width, picture.height);
    }
    Scratch().Write("image/broken.png", "not a picture at all, only text");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    using namespace mirelock;
    using namespace mirelock::fuzz;
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    Scratch().Write("config/image.txt", bytes);

    FakePlatform platform(Scratch().Path());
    std::vector<ListRow> rows;
    Require(ReadListFile(platform, "config/image.txt", rows) == 1, "the list is read");
    for (const ListRow &row : rows) {
        if (row.size() >= 2 && LeavesScratch(row[1])) {
            return 0; // a path outside the scratch folder could name a device that blocks
        }
    }

    CheckNameField(bytes); // the whole input as one field: brackets and commas anywhere
    for (const ListRow &row : rows) {
        CheckNameField(row[0]);
    }

    ImageRegistry registry(platform, "image", "config");

    // The first row of each name decides its entry; rows without a path register nothing.
    std::map<std::string, const ListRow *> firstRows;
    for (const ListRow &row : rows) {
        if (row.size() >= 2) {
            firstRows.emplace(NameFromField(row[0]), &row);
        }
    }
    Require(registry.entries.size() == firstRows.size(), "one entry per distinct name");

    std::set<int> liveHandles;
    for (const auto &[handle, path] : platform.video.imagePaths) {
        int width = -1, height = -1; // left untouched for a handle that is not live
        platform.ImageSize(handle, width, height);
        if (width != -1) {
            liveHandles.insert(handle);
        }
    }
    for (const auto &[name, entry] : registry.entries) {
        auto first = firstRows.find(name);
        Require(first != firstRows.end(), "every entry comes from a row");
        Require(entry->nameField == (*first->second)[0] && entry->path == (*first->second)[1],
                "the first row of a name wins");
        CheckEntry(name, *entry, registry, liveHandles);
    }

    // Lookups of names that are not registered give -1 and add nothing.
    const std::size_t entries = registry.entries.size();
    for (const ListRow &row : rows) {
        for (const std::string &probe : {row[0], row[0] + "?", std::string()}) {
            if (!registry.entries.count(probe)) {
                Require(registry.GetHandle(probe, 0) == -1, "an unknown name has no handle");
                Require(registry.Find(probe) == nullptr, "an unknown name has no entry");
            }
        }
    }
    Require(registry.entries.size() == entries, "lookups never add entries");
    return 0;
}
