#include "app/Settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace mirelock {

namespace {

// A settings file is a few lines; anything much larger is not one.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

std::string Trim(const std::string &text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::string Lower(std::string text) {
    for (char &c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The spellings a player editing the file by hand may use.
std::optional<bool> ParseSwitch(const std::string &text) {
    const std::string value = Lower(text);
    if (value == "true" || value == "yes" || value == "on" || value == "1") {
        return true;
    }
    if (value == "false" || value == "no" || value == "off" || value == "0") {
        return false;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> SettingsFile::ParseScale(const std::string &text) {
    if (Lower(text) == "auto") {
        return 0;
    }
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > kMaxScale) {
            return std::nullopt;
        }
    }
    if (value == 0) {
        return std::nullopt;
    }
    return value;
}

namespace {

bool MakeFolders(const std::string &folder) {
    // Each missing folder on the way, private to the player as configuration folders are.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (!part.empty() && mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) {
            return true;
        }
    }
}

} // namespace

std::string SettingsFile::DefaultPath(const char *xdgConfigHome, const char *home) {
    // Only an absolute configuration folder counts: a relative one would depend on where the
    // game happened to be started.
    if (xdgConfigHome && xdgConfigHome[0] == '/') {
        return std::string(xdgConfigHome) + "/mirelock/settings.ini";
    }
    if (home && home[0] == '/') {
        return std::string(home) + "/.config/mirelock/settings.ini";
    }
    return {};
}

SettingsFile::Parsed SettingsFile::Parse(const std::string &text) {
    Parsed parsed;
    if (text.size() > kMaxFileBytes) {
        parsed.problem = "the file is too large to be a settings file";
        return parsed;
    }
    if (text.find('\0') != std::string::npos) {
        parsed.problem = "the file holds binary data";
        return parsed;
    }
    Settings settings;
    std::string section;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        line = Trim(line);
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (line.empty() || line[0] == '#' || line[0] == ';') {
            continue;
        }
        if (line.front() == '[') {
            if (line.back() != ']') {
                parsed.problem = where + "a section name without its closing ']'";
                return parsed;
            }
            section = Lower(Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            parsed.problem = where + "neither a section, a setting nor a comment";
            return parsed;
        }
        const std::string key = Lower(Trim(line.substr(0, equals)));
        const std::string value = Trim(line.substr(equals + 1));
        // Settings this game does not know (written by a later version) are left alone.
        if (section == "window" && key == "fullscreen") {
            const std::optional<bool> full = ParseSwitch(value);
            if (!full) {
                parsed.problem = where + "fullscreen must be true or false";
                return parsed;
            }
            settings.fullscreen = *full;
        } else if (section == "window" && key == "scale") {
            const std::optional<int> scale = ParseScale(value);
            if (!scale) {
                parsed.problem = where + "scale must be auto or a whole number from 1 to " +
                                 std::to_string(kMaxScale);
                return parsed;
            }
            settings.scale = *scale;
        } else if (section.empty() && key == "language") {
            const std::optional<Language> language = ParseLanguage(Lower(value));
            if (!language) {
                parsed.problem = where + "language must be ja or en";
                return parsed;
            }
            settings.language = *language;
        } else if (section == "sound" && key == "muted") {
            const std::optional<bool> muted = ParseSwitch(value);
            if (!muted) {
                parsed.problem = where + "muted must be true or false";
                return parsed;
            }
            settings.muted = *muted;
        }
    }
    parsed.settings = settings;
    return parsed;
}

std::string SettingsFile::Format(const Settings &settings) {
    const auto yesNo = [](bool value) { return value ? "true" : "false"; };
    std::string text = "# MIRELOCK's remembered settings, rewritten by the game when they change.\n"
                       "# Command-line options override them for one run without changing them.\n"
                       "\n";
    if (settings.language) {
        text += "# The game's language: ja or en (without it, the locale decides).\nlanguage = ";
        text += LanguageCode(*settings.language);
        text += "\n\n";
    }
    text += "[window]\n"
            "fullscreen = ";
    text += yesNo(settings.fullscreen);
    text += "\n# The window as this many times 640 x 480, or auto: the largest that fits.\n"
            "scale = ";
    text += settings.scale > 0 ? std::to_string(settings.scale) : "auto";
    text += "\n\n[sound]\nmuted = ";
    text += yesNo(settings.muted);
    text += "\n";
    return text;
}

Settings SettingsFile::Merge(Settings remembered, const SettingsOverrides &overrides) {
    if (overrides.fullscreen) {
        remembered.fullscreen = *overrides.fullscreen;
    }
    if (overrides.scale) {
        remembered.scale = *overrides.scale;
    }
    if (overrides.language) {
        remembered.language = *overrides.language;
    }
    return remembered;
}

SettingsFile::SettingsFile(std::string path, std::ostream &warnings)
    : path(std::move(path)), warnings(warnings) {}

const Settings &SettingsFile::Load() {
    remembered = Settings{};
    damaged = false;
    if (path.empty()) {
        return remembered;
    }
    // Not blocking: a named pipe or a device in the file's place must not hang the start.
    const int file = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file < 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            warnings << "mirelock: cannot read the settings in " << path << " ("
                     << std::strerror(errno) << "); using the defaults\n";
            damaged = true;
        }
        return remembered;
    }
    std::string text;
    std::string problem;
    struct stat status {};
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        problem = "not a regular file";
    } else {
        char buffer[4096];
        while (text.size() <= kMaxFileBytes) {
            const ssize_t got = read(file, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                problem = std::strerror(errno);
                break;
            }
            if (got == 0) {
                break;
            }
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }
    close(file);
    if (problem.empty()) {
        const Parsed parsed = Parse(text);
        if (parsed.settings) {
            remembered = *parsed.settings;
            return remembered;
        }
        problem = parsed.problem;
    }
    warnings << "mirelock: ignoring the damaged settings in " << path << " (" << problem
             << "); using the defaults\n";
    damaged = true;
    return remembered;
}

bool SettingsFile::Change(const Settings &settings) {
    if (settings == remembered && !damaged) {
        return true;
    }
    remembered = settings;
    if (path.empty()) {
        return true;
    }
    if (!Write()) {
        return false;
    }
    damaged = false;
    return true;
}

bool SettingsFile::RememberFullscreen(bool fullscreen) {
    Settings changed = remembered;
    changed.fullscreen = fullscreen;
    return Change(changed);
}

bool SettingsFile::RememberMuted(bool muted) {
    Settings changed = remembered;
    changed.muted = muted;
    return Change(changed);
}

bool SettingsFile::RememberLanguage(Language language) {
    Settings changed = remembered;
    changed.language = language;
    return Change(changed);
}

bool SettingsFile::Write() {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    const auto fail = [this](const char *what, int error) {
        warnings << "mirelock: cannot save the settings in " << path << " (" << what << ": "
                 << std::strerror(error) << ")\n";
        return false;
    };
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder)) {
        return fail("creating its folder", errno);
    }
    std::string temporary = path + ".XXXXXX";
    const int file = mkostemp(temporary.data(), O_CLOEXEC);
    if (file < 0) {
        return fail("creating a temporary file", errno);
    }
    const std::string text = Format(remembered);
    std::size_t written = 0;
    int error = 0;
    while (written < text.size()) {
        const ssize_t put = write(file, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            error = errno;
            break;
        }
        written += static_cast<std::size_t>(put);
    }
    // On disk before the rename, so that the new name never points at an empty file.
    if (error == 0 && fsync(file) != 0) {
        error = errno;
    }
    if (close(file) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        unlink(temporary.c_str());
        return fail("writing", error);
    }
    return true;
}

} // namespace mirelock
