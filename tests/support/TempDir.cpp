#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mirelock::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mirelock-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot create a temporary directory");
    }
    path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TempDir::File(const std::string &relative) const {
    std::filesystem::path full = std::filesystem::path(path) / relative;
    std::filesystem::create_directories(full.parent_path());
    return full.string();
}

void TempDir::Write(const std::string &relative, const std::string &bytes) const {
    std::ofstream out(File(relative), std::ios::binary);
    out << bytes;
}

std::string TempDir::Read(const std::string &relative) const {
    std::ifstream in(std::filesystem::path(path) / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempDir::Exists(const std::string &relative) const {
    return std::filesystem::exists(std::filesystem::path(path) / relative);
}

} // namespace mirelock::test
