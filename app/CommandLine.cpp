/*
 * Turns the program's arguments into one CommandLine and prints what that result asks for. Parse
 * walks the arguments left to right, filling overrides and stopping at the first help, version or
 * refusal. Quote shows any argument a refusal names, using CharacterLength to keep whole UTF-8
 * characters and escape everything else. Finish prints Usage or VersionText to out, or the error
 * and the usage to err, and returns the exit status.
 */
#include "app/CommandLine.h"

#include <ostream>

namespace mirelock {

namespace {

// The length of the whole UTF-8 character at text[at], or 0 where none starts there (a stray
// or cut byte, an overlong form, a surrogate, past U+10FFFF).
std::size_t CharacterLength(const std::string &text, std::size_t at) {
    // Read as unsigned so that the comparisons below see 0x80 to 0xFF, which a signed char would
    // make negative.
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        return 1;
    }
    // The lead byte's high bits give the length: 0xC0 to 0xDF two, 0xE0 to 0xEF three, 0xF0 and up
    // four. 0x80 to 0xBF are continuation bytes and start nothing.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // 0xC0 and 0xC1 could only begin overlong two-byte forms, and a lead above 0xF4 would encode
    // past U+10FFFF. A character cut off by the end of the text is refused too.
    if (length == 0 || lead > 0xF4 || lead == 0xC0 || lead == 0xC1 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    // The second byte rules out the rest: below 0xA0 after 0xE0 and below 0x90 after 0xF0 are
    // overlong, from 0xA0 after 0xED is a surrogate, and from 0x90 after 0xF4 is past U+10FFFF. E2
    // 80 A6, for example, passes and gives 3.
    const unsigned char second = byte(at + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

} // namespace

std::string CommandLine::Quote(const std::string &argument) {
    // Enough to recognise what was typed; a pasted file or a runaway script is not echoed whole.
    constexpr int kMostCharacters = 60;
    std::string shown = "'";
    int characters = 0;
    std::size_t at = 0;
    // characters counts shown characters and escaped bytes alike, so the cut comes after 60 of
    // either. at always points at the next unshown byte.
    for (; at < argument.size() && characters < kMostCharacters; ++characters) {
        const std::size_t length = CharacterLength(argument, at);
        const unsigned char byte = static_cast<unsigned char>(argument[at]);
        // Multi-byte characters and printable ASCII are copied. Length 0, an ASCII control or DEL
        // falls through to the escape, so a tab shows as \x09 and a stray 0xFF as \xFF.
        if (length > 1 || (length == 1 && byte >= 0x20 && byte < 0x7F)) {
            shown.append(argument, at, length);
            at += length;
            continue;
        }
        // Control characters (a terminal would obey them) and bytes of no character.
        static constexpr char kHex[] = "0123456789ABCDEF";
        shown += "\\x";
        shown += kHex[byte >> 4];
        shown += kHex[byte & 0xF];
        // Only this one byte is escaped, so a broken sequence is shown byte by byte and a valid
        // character after it is still found.
        ++at;
    }
    shown += "'";
    // Something is left unshown. For a 100-byte ASCII argument the result is the opening quote, 60
    // characters, the ellipsis, the closing quote, then " (100 bytes)".
    if (at < argument.size()) {
        shown.insert(shown.size() - 1, "\xE2\x80\xA6"); // "…" in UTF-8
        shown += " (" + std::to_string(argument.size()) + " bytes)";
    }
    return shown;
}

namespace {

// Carries only the refusal: any overrides read before it are dropped.
CommandLine Refused(std::string error) {
    CommandLine refused;
    refused.action = CommandLine::Action::Refuse;
    refused.error = std::move(error);
    return refused;
}

// Keeps a value that was read; false for one that was not.
template <typename Value> bool Keep(std::optional<Value> &field, std::optional<Value> read) {
    if (read) {
        // A repeated word option overwrites the earlier one, so the last one given wins.
        field = read;
    }
    return read.has_value();
}

// An option whose value is one of a few words.
struct WordOption {
    const char *name;
    const char *what;  // what a refusal of a value calls it
    const char *words; // the words it takes, as a refusal names them
    bool (*read)(const std::string &word, SettingsOverrides &overrides);
};

// Parse looks names up here. An entry is enough to get both the --name value and --name=value
// forms, and both refusal messages.
constexpr WordOption kWordOptions[] = {
    {"--language", "language", kLanguageChoices,
     [](const std::string &word, SettingsOverrides &overrides) {
         return Keep(overrides.language, ParseLanguage(word));
     }},
    {"--message-time", "message time", "reading or original",
     [](const std::string &word, SettingsOverrides &overrides) {
         return Keep(overrides.messagePace, SettingsFile::ParseMessagePace(word));
     }},
    {"--look", "look", "sharp or classic",
     [](const std::string &word, SettingsOverrides &overrides) {
         return Keep(overrides.look, ParseLook(word));
     }},
};

const WordOption *FindWordOption(const std::string &name) {
    for (const WordOption &option : kWordOptions) {
        if (name == option.name) {
            return &option;
        }
    }
    return nullptr;
}

} // namespace

CommandLine CommandLine::Parse(const std::vector<std::string> &arguments) {
    CommandLine result;
    // Later flags overwrite earlier ones, so --fullscreen --window plays in a window. A refusal
    // met first wins over a later --help: in --scale 0 --help, the scale is refused.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // --name=value is read as --name value.
        std::string name = argument;
        std::optional<std::string> value;
        const std::size_t equals = argument.find('=');
        // Only arguments that start with -- are split. -h=x keeps its '=' and is judged whole, so
        // it ends as an unknown option.
        if (argument.starts_with("--") && equals != std::string::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const WordOption *wordOption = FindWordOption(name);
        const bool takesValue = name == "--scale" || wordOption;
        // A value on a known flag is refused by name. An unknown --name=value is refused further
        // down as an unknown option, with the whole argument quoted.
        if (value && !takesValue &&
            (name == "--help" || name == "--version" || name == "--fullscreen" ||
             name == "--window")) {
            return Refused("option " + Quote(name) + " takes no value");
        }
        // The help and the version end the reading: nothing after them is looked at.
        if (name == "--help" || name == "-h" || name == "--version") {
            CommandLine shown;
            shown.action = name == "--version" ? Action::ShowVersion : Action::ShowHelp;
            return shown;
        }
        if (name == "--fullscreen") {
            result.overrides.fullscreen = true;
        } else if (name == "--window") {
            result.overrides.fullscreen = false;
        } else if (wordOption) {
            // Without '=', the next argument is the value whatever it looks like. So --look --help
            // reads --help as a look and is refused.
            if (!value && i + 1 < arguments.size()) {
                value = arguments[++i];
            }
            if (!value) {
                return Refused("option '" + name + "' needs " + wordOption->words);
            }
            if (!wordOption->read(*value, result.overrides)) {
                return Refused("unknown " + std::string(wordOption->what) + " " + Quote(*value) +
                               ": give " + wordOption->words);
            }
        } else if (name == "--scale") {
            if (!value) {
                if (i + 1 == arguments.size()) {
                    return Refused("option '--scale' needs a number from 1 to " +
                                   std::to_string(SettingsFile::kMaxScale));
                }
                value = arguments[++i];
            }
            // Plain digits only: "auto" belongs to the settings file.
            const std::optional<int> scale = SettingsFile::ParseScale(*value);
            // ParseScale gives 0 for auto in any case, so 0 here means auto was typed. A value
            // above kMaxScale, a sign, a space or an empty value gives no value at all.
            if (!scale || *scale == 0) {
                return Refused("invalid scale " + Quote(*value) +
                               ": give a whole number from 1 to " +
                               std::to_string(SettingsFile::kMaxScale));
            }
            result.overrides.scale = *scale;
        } else if (argument == "--") {
            // The end of the options: what follows is no option, and the game takes no other
            // arguments.
            if (i + 1 < arguments.size()) {
                // Only the first argument after -- is named. A lone -- at the end changes nothing.
                return Refused("unexpected argument " + Quote(arguments[i + 1]) +
                               ": the game takes no arguments besides its options");
            }
        } else if (argument.starts_with("-")) {
            // Any other dash form ends here: a lone -, a single-dash word, or --name=value with an
            // unknown name.
            return Refused("unknown option " + Quote(argument));
        } else {
            return Refused("unexpected argument " + Quote(argument) +
                           ": the game takes no arguments besides its options");
        }
    }
    return result;
}

CommandLine CommandLine::Parse(int argc, const char *const *argv) {
    std::vector<std::string> arguments;
    // Starts at 1 to drop argv[0]. With argc of 0 or 1 the result is Play with no overrides.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

std::string CommandLine::Usage() {
    const std::string maxScale = std::to_string(SettingsFile::kMaxScale);
    return "Usage: mirelock [OPTION]...\n"
           "Play MIRELOCK, an escape adventure: a tiger escaping a research laboratory.\n"
           "\n"
           "  --fullscreen   play in full screen\n"
           "  --window       play in a window\n"
           "  --scale N      make the window N times 640 x 480 (N from 1 to " +
           maxScale +
           ")\n"
           "  --language L   play in language L: ja (Japanese), en (English), zh_CN\n"
           "                 (Simplified Chinese) or es (Spanish); zh-CN, es_ES.UTF-8\n"
           "                 and the like are read too\n"
           "  --message-time T  how long messages stay: reading (until they could be read,\n"
           "                 the default) or original (the original fixed times)\n"
           "  --look sharp|classic  sharp (the default) draws every picture and letter at\n"
           "                 the screen's own resolution; classic scales the original\n"
           "                 640 x 480 frame\n"
           "  --help         show this help and exit\n"
           "  --version      show the version and exit\n"
           "\n"
           "Full screen or window, the window's scale, the look, muted sound and the\n"
           "message time are remembered in $XDG_CONFIG_HOME/mirelock/settings.ini\n"
           "(~/.config/mirelock/settings.ini); the options above apply to this run only.\n"
           "Alt+Enter or F11 switches full screen.\n"
           "C switches between the sharp and the classic look.\n"
           "The language is the one chosen on the title screen (remembered there too), or\n"
           "else the locale's (LC_ALL, LC_MESSAGES, LANG): Japanese for ja*, Simplified\n"
           "Chinese for zh* (Traditional too), Spanish for es*, else English.\n";
}

std::string CommandLine::VersionText() {
    return std::string("MIRELOCK ") + MIRELOCK_VERSION + "\n";
}

int CommandLine::Finish(std::ostream &out, std::ostream &err) const {
    switch (action) {
    case Action::ShowHelp:
        out << Usage();
        return 0;
    case Action::ShowVersion:
        out << VersionText();
        return 0;
    case Action::Refuse:
        err << "mirelock: " << error << "\n\n" << Usage();
        return kUsageExitCode;
    case Action::Play:
        break;
    }
    return 0;
}

} // namespace mirelock
