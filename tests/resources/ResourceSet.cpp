/*
 * Loads the build's two lists into name/path rows with absolute paths, lets tests repoint rows by
 * name, and writes them back tab-separated with extra raw lines appended.
 */
#include "resources/ResourceSet.h"

#include <fstream>
#include <sstream>

namespace mirelock::test {

std::string ReadWholeFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string BuiltResourceRoot() {
    return MIRELOCK_RESOURCE_ROOT;
}

ResourceSet::ResourceSet() {
    const std::string root = BuiltResourceRoot();
    auto read = [&](const std::string &list, Rows &rows) {
        std::istringstream lines(ReadWholeFile(root + "/resource/config/" + list));
        for (std::string line; std::getline(lines, line);) {
            // Drops the CR of CRLF line ends.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            std::size_t tab = line.find('\t');
            // Lines without a tab are skipped; a line "key<TAB>image/key.png" becomes the row
            // ("key", root + "/image/key.png").
            if (tab != std::string::npos) {
                rows.emplace_back(line.substr(0, tab), root + "/" + line.substr(tab + 1));
            }
        }
    };
    read("image.txt", images);
    read("sound.txt", sounds);
}

void ResourceSet::SetPath(Rows &rows, const std::string &name, const std::string &path) {
    for (auto &row : rows) {
        // With no ']' find gives npos, and npos + 1 wraps to 0, so the whole field is compared;
        // otherwise the text after the first ']' is compared. Every matching row is changed, not
        // just the first.
        if (row.first == name || row.first.substr(row.first.find(']') + 1) == name) {
            row.second = path;
        }
    }
}

void ResourceSet::Write(const TempDir &dir, const std::string &configDirectory) const {
    std::string imageList;
    for (const auto &[field, path] : images) {
        imageList += field + "\t" + path + lineEnd;
    }
    std::string soundList;
    for (const auto &[name, path] : sounds) {
        soundList += name + "\t" + path + lineEnd;
    }
    dir.Write(configDirectory + "/image.txt", imageList + extraImageLines);
    dir.Write(configDirectory + "/sound.txt", soundList + extraSoundLines);
}

} // namespace mirelock::test
