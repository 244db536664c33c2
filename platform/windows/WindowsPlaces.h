#pragma once

// Where the game finds its things on Windows and where it leaves the player's. The game is
// unpacked anywhere (a Desktop folder, Program Files, a path with Japanese characters) and
// started from anywhere (Explorer, a shortcut, a console in another folder), so the entry makes
// the program's own folder the working directory: resource\ and the load report are found
// beside MIRELOCK.exe, through relative paths that hold no character of the folder's name.

#include "system/Language.h"

#include <string>

namespace mirelock {

class WindowsPlaces {
public:
    // The folder MIRELOCK.exe is in, with its trailing backslash; empty when Windows cannot
    // say.
    static std::wstring ProgramFolder();
    // Makes the program's folder the working directory. false when it cannot.
    static bool EnterProgramFolder();
    // Whether a file can be made in the folder (a player's own unpacked folder can, Program
    // Files cannot without elevation).
    static bool CanWriteIn(const std::wstring &folder);
    // Where screenshots go: empty (the working directory, the game's folder) when the game
    // may write there, else MIRELOCK in the player's Pictures folder (made when missing), as
    // UTF-8; empty when neither is known.
    static std::string ScreenshotFolder();
    // %APPDATA% (the player's roaming application data) as UTF-8; empty when it is not set.
    static std::string AppData();
    // The player's display language (GetUserDefaultUILanguage), as LanguageOf reads it.
    static Language UserLanguage();
    // The game's language for a Windows language identifier: Japanese, any Chinese (Traditional
    // too: its readers read Simplified far more easily than English), Spanish of any country,
    // else English.
    static Language LanguageOf(unsigned short languageId);
    // A program without a console (the game) started from one (cmd, PowerShell) shares that
    // console: --help and --version are printed there and Ctrl+C reaches the game. Output
    // already sent elsewhere (a file, a pipe) stays there.
    static void ShareParentConsole();
};

} // namespace mirelock
