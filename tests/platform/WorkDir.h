#pragma once

#include <string>

namespace mirelock::test {

// A temporary folder for the sound tests. For a test that starts a child process, the child runs
// the test's body again: it finds the parent's folder through the environment instead of making
// its own.
class WorkDir {
public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir &) = delete;
    WorkDir &operator=(const WorkDir &) = delete;

    std::string File(const std::string &name) const { return path + "/" + name; }

private:
    std::string path;
    bool owner = false;
};

} // namespace mirelock::test
