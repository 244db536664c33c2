// The look the player asks for on the command line (--look); the look remembered in
// settings.ini is read and written with the other settings (SettingsTest).

#include "OptionCases.h"
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace mirelock {
namespace {

TEST(LookOption, TheCommandLineTakesSharpOrClassic) {
    test::ExpectOptionCases<Look>(
        {
            {{}, std::nullopt, ""},
            {{"--look", "classic"}, Look::Classic, ""},
            {{"--look=Sharp"}, Look::Sharp, ""},
            {{"--look", "classic", "--look", "sharp"}, Look::Sharp, ""},
            {{"--look", "classic", "--window"}, Look::Classic, ""},
            {{"--look"}, std::nullopt, "option '--look' needs sharp or classic"},
            {{"--look", "smooth"}, std::nullopt, "unknown look 'smooth': give sharp or classic"},
            {{"--look="}, std::nullopt, "unknown look ''"},
            {{"--look", "--fullscreen"}, std::nullopt, "unknown look '--fullscreen'"},
        },
        [](const CommandLine &command) { return command.overrides.look; });
    const std::string usage = CommandLine::Usage();
    for (const char *line :
         {"--look sharp|classic", "C switches between the sharp and the classic look."}) {
        EXPECT_NE(usage.find(line), std::string::npos) << line;
    }
}

} // namespace
} // namespace mirelock
