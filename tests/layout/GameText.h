#pragma once

// The texts of the layout tests, held as the game holds its texts when it hands them to the
// platform (CP932 today): the one place that knows that encoding.

#include <optional>
#include <string>

namespace mirelock {

// A UTF-8 text as the game holds it; empty when the game cannot hold it (a character CP932 lacks).
std::optional<std::string> AsGameText(const std::string &utf8);

} // namespace mirelock
