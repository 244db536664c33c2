// The command line: what each option asks for, and how a mistake is refused.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace mirelock {
namespace {

using Action = CommandLine::Action;

// One row of the parse table: the arguments after the program name, the action expected and the
// overrides expected, where nullopt means the option was not given, so nothing is overridden.
struct ParseCase {
    std::vector<std::string> arguments;
    Action action;
    std::optional<bool> fullscreen;
    std::optional<int> scale;
    const char *error; // a part of the refusal, for Refuse
};

TEST(CommandLine, ReadsEachOptionAndRefusesMistakes) {
    // A named nullopt keeps each table row short.
    const std::nullopt_t none = std::nullopt;
    // The first help, version or mistake decides the action, and such an action reports no
    // overrides even when a display option came before it. "--scale" takes the next argument as
    // its value even when it looks like an option, and "04" reads as 4.
    const ParseCase cases[] = {
        {{}, Action::Play, none, none, ""},
        {{"--fullscreen"}, Action::Play, true, none, ""},
        {{"--window"}, Action::Play, false, none, ""},
        {{"--fullscreen", "--window"}, Action::Play, false, none, ""}, // the last one wins
        {{"--scale", "3"}, Action::Play, none, 3, ""},
        {{"--scale=2", "--fullscreen"}, Action::Play, true, 2, ""},
        {{"--scale", "16"}, Action::Play, none, 16, ""},
        {{"--scale", "1", "--scale", "04"}, Action::Play, none, 4, ""},
        {{"--help"}, Action::ShowHelp, none, none, ""},
        {{"-h"}, Action::ShowHelp, none, none, ""},
        {{"--version"}, Action::ShowVersion, none, none, ""},
        {{"--window", "--version", "--nonsense"}, Action::ShowVersion, none, none, ""},
        {{"--nonsense", "--help"}, Action::Refuse, none, none, "unknown option '--nonsense'"},
        {{"-f"}, Action::Refuse, none, none, "unknown option '-f'"},
        {{"--full"}, Action::Refuse, none, none, "unknown option '--full'"},
        {{"--colour=red"}, Action::Refuse, none, none, "unknown option '--colour=red'"},
        {{"savegame"}, Action::Refuse, none, none, "unexpected argument 'savegame'"},
        {{""}, Action::Refuse, none, none, "unexpected argument ''"},
        {{"--scale"}, Action::Refuse, none, none, "'--scale' needs a number from 1 to 16"},
        {{"--scale", "0"}, Action::Refuse, none, none, "invalid scale '0'"},
        {{"--scale", "17"}, Action::Refuse, none, none, "invalid scale '17'"},
        {{"--scale", "-2"}, Action::Refuse, none, none, "invalid scale '-2'"},
        {{"--scale", "2x"}, Action::Refuse, none, none, "invalid scale '2x'"},
        {{"--scale", " 2"}, Action::Refuse, none, none, "invalid scale ' 2'"},
        {{"--scale", "1.5"}, Action::Refuse, none, none, "invalid scale '1.5'"},
        {{"--scale", "99999999999999999999"}, Action::Refuse, none, none, "invalid scale"},
        {{"--scale="}, Action::Refuse, none, none, "invalid scale ''"},
        {{"--scale", "auto"}, Action::Refuse, none, none, "invalid scale 'auto'"},
        {{"--scale", "--fullscreen"}, Action::Refuse, none, none, "invalid scale '--fullscreen'"},
        {{"--fullscreen=yes"}, Action::Refuse, none, none, "'--fullscreen' takes no value"},
        {{"--help=all"}, Action::Refuse, none, none, "'--help' takes no value"},
        // "--" ends the options: what follows is no option, and the game takes nothing else.
        {{"--"}, Action::Play, none, none, ""},
        {{"--scale", "2", "--"}, Action::Play, none, 2, ""},
        {{"--", "--help"}, Action::Refuse, none, none, "unexpected argument '--help'"},
        {{"--", "--"}, Action::Refuse, none, none, "unexpected argument '--'"},
        {{"--", "savegame"}, Action::Refuse, none, none, "takes no arguments"},
        {{"--scale", "--"}, Action::Refuse, none, none, "invalid scale '--'"},
    };
    // Each row is checked for its action and both overrides; only a refusal has its message
    // checked, and only by substring.
    for (const ParseCase &c : cases) {
        std::string shown;
        for (const std::string &argument : c.arguments) {
            // Brackets make each argument visible in a failure message, an empty one as "[]".
            shown += "[" + argument + "]";
        }
        const CommandLine line = CommandLine::Parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << shown;
        EXPECT_EQ(line.overrides.fullscreen, c.fullscreen) << shown;
        EXPECT_EQ(line.overrides.scale, c.scale) << shown;
        if (c.action == Action::Refuse) {
            EXPECT_NE(line.error.find(c.error), std::string::npos) << shown << ": " << line.error;
        } else {
            EXPECT_EQ(line.error, "") << shown;
        }
    }
}

TEST(CommandLine, ReadsArgvWithoutTheProgramName) {
    // argv keeps its null end after the three counted entries; Parse must skip the first one, the
    // program's path.
    const char *argv[] = {"/usr/libexec/mirelock/mirelock", "--scale", "2", nullptr};
    const CommandLine line = CommandLine::Parse(3, argv);
    EXPECT_EQ(line.action, Action::Play);
    EXPECT_EQ(line.overrides.scale, 2);
}

TEST(CommandLine, PrintsHelpAndVersionOnStandardOutput) {
    for (const char *option : {"--help", "--version"}) {
        std::ostringstream out;
        std::ostringstream err;
        // Finish returns the exit code, here 0 for both, with the text on out and nothing on err.
        EXPECT_EQ(CommandLine::Parse({option}).Finish(out, err), 0) << option;
        EXPECT_EQ(err.str(), "") << option;
        const std::string expected =
            std::string(option) == "--help" ? CommandLine::Usage() : CommandLine::VersionText();
        EXPECT_EQ(out.str(), expected);
    }
    // rfind from position 0 can only match at the start, so this checks a prefix.
    EXPECT_EQ(CommandLine::VersionText().rfind("MIRELOCK ", 0), 0u);
    // The usage must name each option the parser accepts.
    for (const char *option : {"--fullscreen", "--window", "--scale N", "--help", "--version"}) {
        EXPECT_NE(CommandLine::Usage().find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, RefusalGivesOneLineThenTheUsageOnStandardErrorAndExitCode2) {
    std::ostringstream out;
    std::ostringstream err;
    // A refusal exits with 2 and writes nothing on out.
    EXPECT_EQ(CommandLine::Parse({"--scale", "0"}).Finish(out, err), 2);
    EXPECT_EQ(out.str(), "");
    const std::string text = err.str();
    const std::string firstLine = text.substr(0, text.find('\n'));
    // The first line is the program name, the message quoting the bad value, then the accepted
    // range.
    EXPECT_EQ(firstLine, "mirelock: invalid scale '0': give a whole number from 1 to 16");
    // The full usage follows the message line on err.
    EXPECT_NE(text.find(CommandLine::Usage()), std::string::npos);
}

TEST(CommandLine, ARefusalQuotesWhatWasTypedSafelyAndShortensIt) {
    // 100 KiB, the 102400 bytes the shortened refusal reports.
    const std::string huge(100 * 1024, 'a');
    struct Case {
        std::vector<std::string> arguments;
        std::string shown; // the argument as the refusal shows it
    };
    // For length, 61 digits are cut to 60 with a marker and the byte count, while exactly 60 are
    // shown whole.
    const Case cases[] = {
        // Printable ASCII and whole UTF-8 characters as they are.
        {{"--colour=\xE8\x89\xB2"}, "'--colour=\xE8\x89\xB2'"},
        {{"--language", "\xE6\x97\xA5\xE6\x9C\xAC"}, "'\xE6\x97\xA5\xE6\x9C\xAC'"},
        // Anything else as \xNN: bytes of no UTF-8 character, control characters, a cut one.
        {{"--scale", "\xFF\xFE"
                     "2"},
         "'\\xFF\\xFE2'"},
        {{"save\x1B[2Jgame"}, "'save\\x1B[2Jgame'"},
        {{"--look", "sharp\n"}, "'sharp\\x0A'"},
        {{"--look", "\xE6\x97"}, "'\\xE6\\x97'"},
        {{"--look", "\xC0\xAF"}, "'\\xC0\\xAF'"},          // an overlong '/'
        {{"--look", "\xED\xA0\x80"}, "'\\xED\\xA0\\x80'"}, // a surrogate
        // Long ones cut after 60 characters, with their length.
        {{huge}, "'" + std::string(60, 'a') + "\xE2\x80\xA6' (102400 bytes)"},
        {{"--scale", std::string(61, '9')},
         "'" + std::string(60, '9') + "\xE2\x80\xA6' (61 bytes)"},
        {{"--scale", std::string(60, '9')}, "'" + std::string(60, '9') + "'"},
    };
    // Each refusal must quote the argument as shown, stay under 200 bytes even for the 100 KiB
    // argument, and keep to one line, since a typed newline is shown escaped.
    for (const Case &c : cases) {
        const CommandLine line = CommandLine::Parse(c.arguments);
        ASSERT_EQ(line.action, Action::Refuse) << c.shown;
        EXPECT_NE(line.error.find(c.shown), std::string::npos) << line.error;
        EXPECT_LT(line.error.size(), 200u) << c.shown;
        EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
    }
}

} // namespace
} // namespace mirelock
