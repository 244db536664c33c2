#pragma once

// The "key=value" settings of one line of a score or an effect recipe. Every key must be read
// by the generator: a misspelt key is an error rather than a silently ignored setting.

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace mirelock::synth {

class Params {
public:
    Params() = default;
    // tokens[first..] as key=value; where names the line for error messages.
    Params(const std::vector<std::string> &tokens, std::size_t first, std::string where);

    bool Has(const std::string &key) const;
    double Number(const std::string &key, double fallback) const;
    std::string Text(const std::string &key, const std::string &fallback) const;
    // "a..b" as a range, a single number as a range of one value.
    std::pair<double, double> Range(const std::string &key, double low, double high) const;
    // A comma-separated list of numbers.
    std::vector<double> List(const std::string &key) const;

    // Throws naming every key that nothing asked for.
    void CheckAllUsed() const;
    const std::string &Where() const { return where; }

private:
    double ToNumber(const std::string &key, const std::string &text) const;

    std::map<std::string, std::string> values;
    mutable std::set<std::string> used;
    std::string where;
};

// Splits a line at blanks and tabs, dropping a comment (from a '#' that starts a word).
std::vector<std::string> Tokenize(const std::string &line);

} // namespace mirelock::synth
