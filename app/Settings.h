#pragma once

// The few things the game remembers between runs: window or full screen, the window's size,
// the look, whether the sound is muted, the language and how long messages stay. They live in a
// small INI file in the player's configuration folder; a run's command-line options win over it
// without changing it.
//
// The file is the player's as much as the game's: each line stands on its own (a bad one is
// skipped and named, the others apply), and the game rewrites only the values that changed,
// leaving every other line, comment, section and setting it does not know as it was.

#include "game/ReadingTime.h"
#include "platform/Look.h"
#include "system/Language.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace mirelock {

struct Settings {
    bool fullscreen = false;
    int scale = 0; // the window as scale x 640 x 480; 0: the largest that fits the desktop
    bool muted = false;
    std::optional<Language> language = std::nullopt; // empty: the player's locale decides
    MessagePace messagePace = MessagePace::Reading;
    Look look = Look::Sharp;

    bool operator==(const Settings &) const = default;
};

// What the command line asked for this run; an empty field keeps the remembered value.
struct SettingsOverrides {
    std::optional<bool> fullscreen = std::nullopt;
    std::optional<int> scale = std::nullopt;
    std::optional<Language> language = std::nullopt;
    std::optional<MessagePace> messagePace = std::nullopt;
    std::optional<Look> look = std::nullopt;
};

class SettingsFile {
public:
    // The largest window scale the file and the options accept (16 x 480 is taller than any
    // screen sold today).
    static constexpr int kMaxScale = 16;

    // $XDG_CONFIG_HOME/mirelock/settings.ini, or ~/.config/mirelock/settings.ini when that is
    // unset, empty or relative. Empty when neither folder is known: nothing is then remembered.
    static std::string DefaultPath(const char *xdgConfigHome, const char *home);
    // Windows: %APPDATA%\MIRELOCK\settings.ini, given %APPDATA% in UTF-8. Empty when it is
    // unset, empty or not a full path (a drive's or a network share's).
    static std::string DefaultPathWindows(const char *appData);

    // A scale as the file writes it: 0 for auto, else 1 to kMaxScale in plain digits; empty
    // for anything else.
    static std::optional<int> ParseScale(const std::string &text);
    // "reading" or "original", in any case; empty for anything else.
    static std::optional<MessagePace> ParseMessagePace(const std::string &text);

    struct Parsed {
        Settings settings;                 // the defaults for what no good line sets
        std::vector<std::string> problems; // each line skipped, why, with its number
    };
    // Reads a file's text: a byte-order mark and CR LF line ends are taken, a comment may follow
    // a value ("scale = 3 # three"), and the last good line of a setting wins.
    static Parsed Parse(const std::string &text);
    // A new file holding the settings.
    static std::string Format(const Settings &settings);
    // The file's text with the values that differ between before and after changed in place
    // (the last line of each, which is the one that counts); a setting the file lacks is added
    // to its section, made at the end when there is none. Every other byte stays.
    static std::string Rewrite(const std::string &text, const Settings &before,
                               const Settings &after);
    static Settings Merge(Settings remembered, const SettingsOverrides &overrides);

    // warnings receives one line for a damaged or unreadable file and for a change not saved.
    SettingsFile(std::string path, std::ostream &warnings);

    // Reads the file. A missing file gives the defaults quietly; each bad line is named on
    // warnings. A file that cannot be read, or is not a settings file at all (binary, huge, not
    // a file), gives the defaults with one line on warnings, and is never replaced: it may still
    // be the player's.
    const Settings &Load();
    const Settings &Remembered() const { return remembered; }
    // Remembers changed settings and writes them into the file as it is on disk now
    // (FileLayer::ReplaceWhole: never half a file, through a symbolic link), or makes the file
    // where there is none. Nothing is written when nothing changed. A file there that cannot be
    // read as a settings file, or that the player made read-only, is left as it is. False when
    // the settings were not saved: they are still kept for this run, and one line on warnings
    // says why (once, however many changes follow for the same reason).
    bool Change(const Settings &settings);
    // The player switched between window and full screen.
    bool RememberFullscreen(bool fullscreen);
    // The player muted or unmuted the sound.
    bool RememberMuted(bool muted);
    // The player chose a language on the title screen.
    bool RememberLanguage(Language language);
    // The player switched between the sharp and the classic look.
    bool RememberLook(Look look);

private:
    bool ReadFile(std::string &text, std::string &problem) const;
    bool Write(const Settings &before);

    std::string path;
    std::ostream &warnings;
    Settings remembered;
    std::string lastUnsaved; // the last line that said why a change was not saved
};

} // namespace mirelock
