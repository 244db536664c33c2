#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace mirelock::test {

namespace {

// Paths are UTF-8 strings in the game; std::filesystem takes them as that, not in the locale's
// (on Windows the code page's) encoding.
std::filesystem::path FromUtf8(const std::string &path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string ToUtf8(const std::filesystem::path &path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

TempDir::TempDir() {
    // A new folder of a name no other process took (create_directory makes it only where
    // nothing stands), as mkdtemp would make it.
    const std::filesystem::path parent = std::filesystem::temp_directory_path();
    std::random_device entropy;
    std::mt19937_64 dice((static_cast<std::uint64_t>(entropy()) << 32) ^ entropy());
    constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = "mirelock-";
        for (int i = 0; i < 6; ++i) {
            name += kLetters[dice() % (sizeof kLetters - 1)];
        }
        std::error_code error;
        if (std::filesystem::create_directory(parent / name, error)) {
            path = ToUtf8(parent / name);
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(FromUtf8(path), ignored);
}

std::string TempDir::File(const std::string &relative) const {
    std::filesystem::path full = FromUtf8(path) / FromUtf8(relative);
    std::filesystem::create_directories(full.parent_path());
    return ToUtf8(full);
}

void TempDir::Write(const std::string &relative, const std::string &bytes) const {
    std::ofstream out(FromUtf8(File(relative)), std::ios::binary);
    out << bytes;
}

std::string TempDir::Read(const std::string &relative) const {
    std::ifstream in(FromUtf8(path) / FromUtf8(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool TempDir::Exists(const std::string &relative) const {
    return std::filesystem::exists(FromUtf8(path) / FromUtf8(relative));
}

} // namespace mirelock::test
