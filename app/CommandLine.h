#pragma once

// What the player typed after `mirelock`: show the help or the version, or play, perhaps with
// the window or full screen chosen and the window's size. No option changes how the game plays.
// Pure: it reads the arguments and writes nothing; the entry function prints what it says.

#include "app/Settings.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace mirelock {

class CommandLine {
public:
    enum class Action {
        Play,
        ShowHelp,
        ShowVersion,
        Refuse, // an unknown option or a bad value: `error` says which
    };

    // The exit status after a refused command line (the usual one for a usage error).
    static constexpr int kUsageExitCode = 2;

    // arguments excludes the program's own name.
    static CommandLine Parse(const std::vector<std::string> &arguments);
    static CommandLine Parse(int argc, const char *const *argv);

    static std::string Usage();
    // An argument as a refusal shows it, in single quotes: printable ASCII and whole UTF-8
    // characters as they are, any other byte as \xNN, and only its first 60 characters, then
    // "…" and its length in bytes, when it is longer.
    static std::string Quote(const std::string &argument);
    static std::string VersionText();

    // For anything but Play: prints the help or the version on out, or the error line and the
    // usage on err, and gives the exit status.
    int Finish(std::ostream &out, std::ostream &err) const;

    Action action = Action::Play;
    SettingsOverrides overrides;
    std::string error;
};

} // namespace mirelock
