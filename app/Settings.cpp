/*
 * Keeps the player's settings in a small INI-style text file, and parses the words the command
 * line shares with it. Load reads the file through ReadFile and Parse, warns about each skipped
 * line, and holds the result as remembered. Each Remember call copies remembered with one field
 * changed and passes it through Change to Write. Write reads the file again and either has Rewrite
 * edit only the values that differ, keeping the player's comments, spacing and unknown keys, or
 * has Format make a new file. Merge lays command-line overrides over a copy for one run.
 */
#include "app/Settings.h"

#include "platform/FileLayer.h"
#include "platform/NativeFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>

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

// Lower-cased and compared with MessagePaceName of each pace, so READING matches and the file and
// the command line accept the same words.
std::optional<MessagePace> SettingsFile::ParseMessagePace(const std::string &text) {
    const std::string value = Lower(text);
    for (const MessagePace pace : {MessagePace::Reading, MessagePace::Original}) {
        if (value == MessagePaceName(pace)) {
            return pace;
        }
    }
    return std::nullopt;
}

std::optional<int> SettingsFile::ParseScale(const std::string &text) {
    // auto, in any case, gives 0, which Format and Rewrite write back as auto.
    if (Lower(text) == "auto") {
        return 0;
    }
    if (text.empty()) {
        return std::nullopt;
    }
    int value = 0;
    // Digits only: no sign and no spaces. The bound is checked after each digit, so a long run of
    // digits stops before int could overflow, and 03 gives 3. 0 and 00 are refused, so 0 means
    // auto only.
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

std::string SettingsFile::DefaultPath(const char *xdgConfigHome, const char *home) {
    // Only an absolute configuration folder counts: a relative one would depend on where the
    // game happened to be started.
    if (xdgConfigHome && xdgConfigHome[0] == '/') {
        return std::string(xdgConfigHome) + "/mirelock/settings.ini";
    }
    if (home && home[0] == '/') {
        return std::string(home) + "/.config/mirelock/settings.ini";
    }
    // An empty path means no settings file: Load gives the defaults, and Change keeps changes for
    // the run without writing.
    return {};
}

std::string SettingsFile::DefaultPathWindows(const char *appData) {
    // Only a full path counts, as above: a folder on a drive ("C:\...") or a network share
    // ("\\server\...").
    const std::string folder = appData ? appData : "";
    const auto separator = [&folder](std::size_t at) {
        return at < folder.size() && (folder[at] == '\\' || folder[at] == '/');
    };
    // OR-ing 0x20 folds an ASCII capital to lower case, so C: and c: both count.
    const char drive = static_cast<char>(folder.empty() ? 0 : folder[0] | 0x20);
    const bool onDrive = drive >= 'a' && drive <= 'z' && folder[1] == ':' && separator(2);
    const bool onShare = folder.size() > 2 && separator(0) && separator(1);
    if (!onDrive && !onShare) {
        return {};
    }
    return folder + (separator(folder.size() - 1) ? "" : "\\") + "MIRELOCK\\settings.ini";
}

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// One line of the file as the reader sees it.
struct Line {
    std::size_t start = 0;      // in the text
    std::size_t end = 0;        // before its line end
    std::size_t next = 0;       // after its line end
    std::string section;        // the section it lies in, lower case
    std::string key;            // lower case; empty for anything but a setting
    std::size_t valueStart = 0; // the value, without spaces or a comment after it
    std::size_t valueEnd = 0;
    bool sectionHeader = false;
    bool blank = false;  // nothing, or only a comment
    std::string problem; // why the line is skipped
};

// Where a comment after a value begins: a '#' or ';' after a space or tab.
std::size_t CommentStart(const std::string &text, std::size_t from, std::size_t to) {
    // Starts one past from, so the '=' itself never counts. Needing a space or tab before the sign
    // keeps a value like a#b whole, while scale = 2 # big gives 2.
    for (std::size_t i = from + 1; i < to; ++i) {
        if ((text[i] == '#' || text[i] == ';') && (text[i - 1] == ' ' || text[i - 1] == '\t')) {
            return i;
        }
    }
    return to;
}

std::vector<Line> SplitLines(const std::string &text) {
    std::vector<Line> lines;
    std::string section;
    std::size_t start = text.compare(0, 3, kByteOrderMark) == 0 ? 3 : 0;
    while (start < text.size()) {
        Line line;
        line.start = start;
        std::size_t newline = text.find('\n', start);
        // Takes both \n and \r\n endings. A last line without a line end runs to the end of the
        // text.
        line.next = newline == std::string::npos ? text.size() : newline + 1;
        line.end = newline == std::string::npos ? text.size() : newline;
        if (line.end > start && text[line.end - 1] == '\r') {
            --line.end;
        }
        start = line.next;
        const std::size_t first = text.find_first_not_of(" \t", line.start);
        // The search may run past this line. A first non-space at or past end means the line holds
        // only spaces. Blank and comment lines still record their section.
        if (first >= line.end || text[first] == '#' || text[first] == ';') {
            line.blank = true;
            line.section = section;
            lines.push_back(line);
            continue;
        }
        const std::size_t last = text.find_last_not_of(" \t", line.end - 1);
        if (text[first] == '[') {
            line.sectionHeader = true;
            if (text[last] != ']') {
                line.problem = "a section name without its closing ']'";
                section.assign(1, '\n'); // no setting counts until the next good section
            } else {
                // [ Window ] and [window] name the same section. [] gives the empty name, the same
                // as lines before any header.
                section = Lower(Trim(text.substr(first + 1, last - first - 1)));
            }
            line.section = section;
            lines.push_back(line);
            continue;
        }
        line.section = section;
        const std::size_t equals = text.find('=', first);
        // find searches the whole text, so an '=' at or past this line's end belongs to a later
        // line, and this line has none.
        if (equals == std::string::npos || equals >= line.end) {
            line.problem = "neither a section, a setting nor a comment";
            lines.push_back(line);
            continue;
        }
        // The key is trimmed and lower-cased, so Scale=2 and scale = 2 both reach FieldOf as
        // scale. An empty key matches no field.
        line.key = Lower(Trim(text.substr(first, equals - first)));
        const std::size_t valueEnd = CommentStart(text, equals, line.end);
        const std::size_t valueFirst = text.find_first_not_of(" \t", equals + 1);
        // For key = with nothing after it, the value is empty at the comment start or line end.
        // Otherwise it ends after its last non-space before the comment: look =  sharp  ; x gives
        // sharp.
        line.valueStart = valueFirst < valueEnd ? valueFirst : valueEnd;
        line.valueEnd =
            line.valueStart == valueEnd ? valueEnd : text.find_last_not_of(" \t", valueEnd - 1) + 1;
        lines.push_back(line);
    }
    return lines;
}

enum class Field { None, Fullscreen, Scale, Look, Muted, Language, MessageTime };

// Section and key are already lower case. language counts only before any header, or under [].
Field FieldOf(const Line &line) {
    if (line.section == "window" && line.key == "fullscreen") {
        return Field::Fullscreen;
    }
    if (line.section == "window" && line.key == "scale") {
        return Field::Scale;
    }
    if (line.section == "window" && line.key == "look") {
        return Field::Look;
    }
    if (line.section == "sound" && line.key == "muted") {
        return Field::Muted;
    }
    if (line.section.empty() && line.key == "language") {
        return Field::Language;
    }
    if (line.section == "text" && line.key == "message_time") {
        return Field::MessageTime;
    }
    return Field::None; // settings this game does not know (a later version's) are left alone
}

} // namespace

SettingsFile::Parsed SettingsFile::Parse(const std::string &text) {
    Parsed parsed;
    int number = 0;
    // number counts every line, blanks included, so reports carry the line number an editor shows.
    // A skipped byte order mark is not a line.
    for (Line &line : SplitLines(text)) {
        ++number;
        // For lines that are not settings both ends are 0, giving an empty value that no case
        // reads.
        const std::string value = text.substr(line.valueStart, line.valueEnd - line.valueStart);
        switch (line.problem.empty() ? FieldOf(line) : Field::None) {
        // Each valid line overwrites the earlier one, so with duplicate keys the last valid one
        // wins. An invalid value leaves the earlier value or the default in place.
        case Field::Fullscreen:
            if (const std::optional<bool> full = ParseSwitch(value)) {
                parsed.settings.fullscreen = *full;
            } else {
                line.problem = "fullscreen must be true or false";
            }
            break;
        case Field::Scale:
            if (const std::optional<int> scale = ParseScale(value)) {
                parsed.settings.scale = *scale;
            } else {
                line.problem =
                    "scale must be auto or a whole number from 1 to " + std::to_string(kMaxScale);
            }
            break;
        case Field::Look:
            if (const std::optional<Look> look = ParseLook(value)) {
                parsed.settings.look = *look;
            } else {
                line.problem = "look must be sharp or classic";
            }
            break;
        case Field::Muted:
            if (const std::optional<bool> muted = ParseSwitch(value)) {
                parsed.settings.muted = *muted;
            } else {
                line.problem = "muted must be true or false";
            }
            break;
        case Field::Language:
            // Lower-cased here, which the command line's --language does not do before
            // ParseLanguage.
            if (const std::optional<Language> language = ParseLanguage(Lower(value))) {
                parsed.settings.language = *language;
            } else {
                line.problem = std::string("language must be ") + kLanguageChoices;
            }
            break;
        case Field::MessageTime:
            if (const std::optional<MessagePace> pace = ParseMessagePace(value)) {
                parsed.settings.messagePace = *pace;
            } else {
                line.problem = "message_time must be reading or original";
            }
            break;
        case Field::None:
            break;
        }
        if (!line.problem.empty()) {
            parsed.problems.push_back("line " + std::to_string(number) + ": " + line.problem);
        }
    }
    return parsed;
}

std::string SettingsFile::Rewrite(const std::string &text, const Settings &before,
                                  const Settings &after) {
    const auto yesNo = [](bool value) { return value ? "true" : "false"; };
    struct Change {
        Field field;
        const char *section;
        const char *key;
        std::string value;
    };
    std::vector<Change> changes;
    // Only fields that differ between before and after are touched, so other values the player
    // edited meanwhile stay as they are.
    if (before.fullscreen != after.fullscreen) {
        changes.push_back({Field::Fullscreen, "window", "fullscreen", yesNo(after.fullscreen)});
    }
    if (before.scale != after.scale) {
        changes.push_back({Field::Scale, "window", "scale",
                           after.scale > 0 ? std::to_string(after.scale) : "auto"});
    }
    if (before.look != after.look) {
        changes.push_back({Field::Look, "window", "look", LookName(after.look)});
    }
    if (before.muted != after.muted) {
        changes.push_back({Field::Muted, "sound", "muted", yesNo(after.muted)});
    }
    if (before.language != after.language && after.language) {
        changes.push_back(
            {Field::Language, "", "language", std::string(LanguageCode(*after.language))});
    }
    if (before.messagePace != after.messagePace) {
        changes.push_back(
            {Field::MessageTime, "text", "message_time", MessagePaceName(after.messagePace)});
    }
    std::string result = text;
    for (const Change &change : changes) {
        // Split anew for each change, since an earlier insert or replacement moves every offset
        // after it.
        const std::vector<Line> lines = SplitLines(result);
        // The first line's ending sets the style: next more than one past end means \r\n, so a
        // CRLF file stays CRLF.
        const std::string lineEnd =
            !lines.empty() && lines.front().next > lines.front().end + 1 ? "\r\n" : "\n";
        const Line *last = nullptr;       // the setting's line that counts
        const Line *sectionEnd = nullptr; // the last line with text in its section
        for (const Line &line : lines) {
            // Keeps the last line of the field, the one Parse lets win, so the value the game
            // reads back is the one replaced.
            if (FieldOf(line) == change.field) {
                last = &line;
            }
            // Any non-blank line counts, the header included, so for a file holding just [sound]
            // the new line goes right after the header.
            if (line.section == change.section && !line.blank) {
                sectionEnd = &line;
            }
        }
        if (last) {
            // Only the value's span is replaced. The key's spelling, the spaces and any comment
            // after it remain.
            result.replace(last->valueStart, last->valueEnd - last->valueStart, change.value);
            continue;
        }
        const std::string setting = std::string(change.key) + " = " + change.value + lineEnd;
        // An unsectioned setting with no top-level text yet goes before the first header, followed
        // by a blank line.
        if (!sectionEnd && *change.section == '\0') {
            // A setting of no section goes before the first section, where it still counts.
            const auto header = std::find_if(lines.begin(), lines.end(),
                                             [](const Line &line) { return line.sectionHeader; });
            if (header != lines.end()) {
                result.insert(header->start, setting + lineEnd);
                continue;
            }
        }
        if (sectionEnd) {
            std::string insert = setting;
            // next equals end only for a last line with no line end.
            if (sectionEnd->next == sectionEnd->end) {
                insert = lineEnd + setting; // the last line had no line end
            }
            result.insert(sectionEnd->next, insert);
            continue;
        }
        // No such section exists, so one is appended: after a line end if the text lacks one, and
        // after a blank line if the text has any lines. For the top-level language this writes a
        // [] header, which SplitLines reads back as the empty section.
        if (!result.empty() && result.back() != '\n') {
            result += lineEnd;
        }
        if (!lines.empty()) {
            result += lineEnd;
        }
        result += "[" + std::string(change.section) + "]" + lineEnd + setting;
    }
    return result;
}

std::string SettingsFile::Format(const Settings &settings) {
    const auto yesNo = [](bool value) { return value ? "true" : "false"; };
    std::string text = "# MIRELOCK's remembered settings, rewritten by the game when they change.\n"
                       "# Command-line options override them for one run without changing them.\n"
                       "\n";
    // The language line is written only when one is set, and above [window] so that it stays
    // unsectioned. Scale 0 is written as auto.
    if (settings.language) {
        text += std::string("# The game's language: ") + kLanguageChoices +
                " (without it, the locale decides).\nlanguage = ";
        text += LanguageCode(*settings.language);
        text += "\n\n";
    }
    text += "[window]\n"
            "fullscreen = ";
    text += yesNo(settings.fullscreen);
    text += "\n# The window as this many times 640 x 480, or auto: the largest that fits.\n"
            "scale = ";
    text += settings.scale > 0 ? std::to_string(settings.scale) : "auto";
    text += "\n# The look: sharp (at the screen's own resolution) or classic (640 x 480, scaled).\n"
            "look = ";
    text += LookName(settings.look);
    text += "\n\n[sound]\nmuted = ";
    text += yesNo(settings.muted);
    text += "\n\n[text]\n# How long messages stay: reading (until they could be read) or original\n"
            "# (the original fixed times).\nmessage_time = ";
    text += MessagePaceName(settings.messagePace);
    text += "\n";
    return text;
}

Settings SettingsFile::Merge(Settings remembered, const SettingsOverrides &overrides) {
    // remembered is a copy, so the caller's loaded settings are untouched. Only overrides that
    // were given replace fields, and muted is never taken from them.
    if (overrides.fullscreen) {
        remembered.fullscreen = *overrides.fullscreen;
    }
    if (overrides.scale) {
        remembered.scale = *overrides.scale;
    }
    if (overrides.language) {
        remembered.language = *overrides.language;
    }
    if (overrides.messagePace) {
        remembered.messagePace = *overrides.messagePace;
    }
    if (overrides.look) {
        remembered.look = *overrides.look;
    }
    return remembered;
}

SettingsFile::SettingsFile(std::string path, std::ostream &warnings)
    : path(std::move(path)), warnings(warnings) {}

// The file as it is on disk now: false with problem empty when it is not there, false with
// problem saying why when it is there but is not a settings file the game can read.
bool SettingsFile::ReadFile(std::string &text, std::string &problem) const {
    FileRefusal refusal;
    problem.clear();
    // Reads at most kMaxFileBytes. A missing file leaves problem empty; any other refusal is
    // described.
    if (!FileLayer::ReadRegularFile(path, kMaxFileBytes, text, &refusal)) {
        if (refusal.kind != FileRefusal::Kind::Missing) {
            problem = refusal.kind == FileRefusal::Kind::TooLarge
                          ? "the file is too large to be a settings file"
                          : refusal.Describe();
        }
        return false;
    }
    if (text.find('\0') != std::string::npos) {
        problem = "the file holds binary data";
        return false;
    }
    return true;
}

const Settings &SettingsFile::Load() {
    // Reset first so that a missing or unreadable file leaves the defaults, not an earlier load's
    // values.
    remembered = Settings{};
    if (path.empty()) {
        return remembered;
    }
    std::string text;
    std::string problem;
    if (!ReadFile(text, problem)) {
        // A missing file is silent. Only a file that is there but cannot be used is warned about.
        if (!problem.empty()) {
            warnings << "mirelock: ignoring the settings in " << path << " (" << problem
                     << "); using the defaults\n";
        }
        return remembered;
    }
    const Parsed parsed = Parse(text);
    for (const std::string &skipped : parsed.problems) {
        warnings << "mirelock: skipping a setting in " << path << " (" << skipped << ")\n";
    }
    remembered = parsed.settings;
    return remembered;
}

bool SettingsFile::Change(const Settings &settings) {
    if (settings == remembered) {
        return true;
    }
    const Settings before = remembered;
    // remembered is updated before writing, so the change holds for the run even when Write fails
    // and returns false. Write gets the old values to know which fields to rewrite.
    remembered = settings;
    return path.empty() || Write(before);
}

bool SettingsFile::RememberFullscreen(bool fullscreen) {
    // Each Remember call starts from remembered, not from the merged run, so a command-line
    // override such as --scale is never written by these calls.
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

bool SettingsFile::RememberLook(Look look) {
    Settings changed = remembered;
    changed.look = look;
    return Change(changed);
}

bool SettingsFile::Write(const Settings &before) {
    // Said once for as long as the reason stays the same: a player pressing M again learns
    // nothing new from it.
    const auto unsaved = [this](const std::string &why) {
        const std::string line = "mirelock: cannot save the settings in " + path + " (" + why + ")";
        // A reason identical to the last one is not printed again.
        if (line != lastUnsaved) {
            warnings << line << "; the change holds for this run\n";
            lastUnsaved = line;
        }
        return false;
    };
    const std::size_t slash = NativeFiles::LastSeparator(path);
    // slash > 0 skips a path whose only separator is its first byte, such as /settings.ini, which
    // has no folder to make.
    if (slash != std::string::npos && slash > 0) {
        if (const int error = NativeFiles::MakeFolders(path.substr(0, slash)); error != 0) {
            return unsaved(std::string("creating its folder: ") + std::strerror(error));
        }
    }
    // Into the file as it is now: the player may have edited it while the game ran. A file that
    // is there but could not be read, or that the player made read-only, may still be the
    // player's: it is never replaced.
    std::string text;
    std::string problem;
    // Rewrite compares before with remembered, so only what this change touched is edited, in the
    // file as it is now.
    if (ReadFile(text, problem)) {
        if (NativeFiles::IsReadOnly(path)) {
            return unsaved("the file is read-only");
        }
        text = Rewrite(text, before, remembered);
    } else if (problem.empty()) {
        text = Format(remembered); // not there (any more): made anew
    } else {
        return unsaved(problem + "; it is left as it is");
    }
    if (const int error = FileLayer::ReplaceWhole(path, text, Durability::Durable); error != 0) {
        return unsaved(std::string("writing: ") + std::strerror(error));
    }
    // Cleared after a success, so a later failure for the same reason is reported again.
    lastUnsaved.clear();
    return true;
}

} // namespace mirelock
