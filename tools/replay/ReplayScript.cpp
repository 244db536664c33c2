/*
 * Turns script text into commands by cutting each line at '#', splitting the rest on whitespace
 * and checking the first word against a table of verbs and argument counts. Parsing stops at the
 * first bad line, and the commands parsed before it stay in the vector.
 */
#include "tools/replay/ReplayScript.h"

#include <map>
#include <sstream>

namespace mirelock {

namespace {

// How many arguments each verb takes (min, max).
const std::map<std::string, std::pair<int, int>> kVerbs = {
    {"wait", {1, 1}},  {"click", {1, 2}}, {"point", {1, 2}}, {"hold", {3, 3}}, {"right", {0, 0}},
    {"skill", {1, 1}}, {"key", {1, 1}},   {"until", {1, 2}}, {"shot", {1, 1}}, {"end", {0, 1}},
};

} // namespace

bool ParseReplayScript(const std::string &text, std::vector<ReplayCommand> &commands,
                       std::string &error) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (std::size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        ReplayCommand command;
        command.line = number;
        // Blank and comment-only lines are skipped but still counted, so messages give the file's
        // real line numbers.
        if (!(words >> command.verb)) {
            continue;
        }
        for (std::string word; words >> word;) {
            command.args.push_back(word);
        }
        auto verb = kVerbs.find(command.verb);
        if (verb == kVerbs.end()) {
            error = "line " + std::to_string(number) + ": unknown command '" + command.verb + "'";
            return false;
        }
        int count = static_cast<int>(command.args.size());
        // Only the count is checked here, not the values: "hold 10 20" has 2 arguments, below
        // hold's minimum of 3, and fails.
        if (count < verb->second.first || count > verb->second.second) {
            error = "line " + std::to_string(number) + ": wrong number of arguments";
            return false;
        }
        commands.push_back(command);
    }
    return true;
}

} // namespace mirelock
