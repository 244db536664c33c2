#pragma once

// A fresh directory under the system's temporary folder, removed with everything in it when
// the test ends. Resource sets, lists and reports of a test live here.

#include <string>

namespace mirelock::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::string &Path() const { return path; }
    // path + "/" + relative, creating the parent folders.
    std::string File(const std::string &relative) const;
    void Write(const std::string &relative, const std::string &bytes) const;
    std::string Read(const std::string &relative) const;
    bool Exists(const std::string &relative) const;

private:
    std::string path;
};

} // namespace mirelock::test
