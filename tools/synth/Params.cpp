/*
 * Parses key=value tokens into a map and records, through the mutable used set, every key any
 * reader asks for, so CheckAllUsed after all reads reports what was left over; Tokenize splits
 * lines beforehand.
 */
#include "Params.h"

#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace mirelock::synth {

Params::Params(const std::vector<std::string> &tokens, std::size_t first, std::string where)
    : where(std::move(where)) {
    for (std::size_t i = first; i < tokens.size(); ++i) {
        auto eq = tokens[i].find('=');
        if (eq == std::string::npos || eq == 0) {
            throw std::runtime_error(this->where + ": expected key=value, got '" + tokens[i] + "'");
        }
        // A repeated key keeps its last value; 'key=' stores an empty string, which Text accepts
        // and ToNumber rejects.
        values[tokens[i].substr(0, eq)] = tokens[i].substr(eq + 1);
    }
}

bool Params::Has(const std::string &key) const {
    // Asking whether a key exists counts as using it.
    used.insert(key);
    return values.count(key) != 0;
}

double Params::ToNumber(const std::string &key, const std::string &text) const {
    char *end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // The whole text must parse: '1.5x' and '' both throw, naming the key.
    if (text.empty() || *end != '\0') {
        throw std::runtime_error(where + ": " + key + " wants a number, got '" + text + "'");
    }
    return value;
}

double Params::Number(const std::string &key, double fallback) const {
    used.insert(key);
    auto it = values.find(key);
    return it == values.end() ? fallback : ToNumber(key, it->second);
}

std::string Params::Text(const std::string &key, const std::string &fallback) const {
    used.insert(key);
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

std::pair<double, double> Params::Range(const std::string &key, double low, double high) const {
    used.insert(key);
    auto it = values.find(key);
    if (it == values.end()) {
        return {low, high};
    }
    auto dots = it->second.find("..");
    if (dots == std::string::npos) {
        double v = ToNumber(key, it->second);
        return {v, v};
    }
    // '0.2..0.5' gives {0.2, 0.5}, '3' gives {3, 3}, and '1..' throws on its empty upper bound.
    return {ToNumber(key, it->second.substr(0, dots)), ToNumber(key, it->second.substr(dots + 2))};
}

std::vector<double> Params::List(const std::string &key) const {
    used.insert(key);
    std::vector<double> list;
    auto it = values.find(key);
    if (it == values.end()) {
        return list;
    }
    std::stringstream in(it->second);
    std::string item;
    // '1,2,3' gives {1, 2, 3}; an empty item as in '1,,2' throws, while a trailing comma adds no
    // item.
    while (std::getline(in, item, ',')) {
        list.push_back(ToNumber(key, item));
    }
    return list;
}

void Params::CheckAllUsed() const {
    std::string unknown;
    for (const auto &[key, value] : values) {
        if (!used.count(key)) {
            // Collects every unread key, in the map's sorted order, so one error names them all.
            unknown += " " + key;
        }
    }
    if (!unknown.empty()) {
        throw std::runtime_error(where + ": unknown setting(s):" + unknown);
    }
}

std::vector<std::string> Tokenize(const std::string &line) {
    std::vector<std::string> tokens;
    std::string current;
    // 'x f#4 a=1 # note' yields x, f#4 and a=1.
    for (char c : line) {
        // A comment starts with '#' at the start of a word; inside a word it is a sharp (f#4).
        if (c == '#' && current.empty()) {
            break;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!current.empty()) {
                tokens.push_back(current);
                current.clear();
            }
        } else {
            current += c;
        }
    }
    if (!current.empty()) {
        tokens.push_back(current);
    }
    return tokens;
}

} // namespace mirelock::synth
