#pragma once

// A table of command lines for an option that takes a value: what each gives, or the words of
// its refusal.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mirelock::test {

template <typename Value> struct OptionCase {
    std::vector<std::string> arguments;
    std::optional<Value> value; // what the option asks for this run; empty: nothing
    const char *error;          // part of the refusal; "" for a command line that plays
};

// read gives the option's value from the parsed command line.
template <typename Value, typename Read>
void ExpectOptionCases(const std::vector<OptionCase<Value>> &cases, Read read) {
    for (const OptionCase<Value> &c : cases) {
        const CommandLine command = CommandLine::Parse(c.arguments);
        EXPECT_EQ(read(command), c.value) << testing::PrintToString(c.arguments);
        if (*c.error) {
            EXPECT_EQ(command.action, CommandLine::Action::Refuse);
            EXPECT_NE(command.error.find(c.error), std::string::npos) << command.error;
        } else {
            EXPECT_EQ(command.action, CommandLine::Action::Play) << command.error;
        }
    }
}

} // namespace mirelock::test
