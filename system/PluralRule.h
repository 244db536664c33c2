#pragma once

// Which of a translation's plural forms a count takes, as GNU gettext decides it: the catalogue
// header's "Plural-Forms: nplurals=N; plural=EXPR;" with EXPR a C expression in n. The header is
// a translator's text the game carries, so it is parsed with care: bounded in length and depth,
// no division by zero, and anything it cannot read gives the rule of English and German (one
// form for 1, another for every other count) rather than a wrong or missing text.

#include <cstddef>
#include <string_view>
#include <vector>

namespace mirelock {

class PluralRule {
public:
    // The Germanic rule: nplurals=2; plural=(n != 1);
    PluralRule();

    // The rule a catalogue header (its "Name: value" lines) names; the Germanic rule when the
    // header has no Plural-Forms line or one that cannot be read. valid says which.
    static PluralRule FromHeader(std::string_view header, bool *valid = nullptr);

    // The form for count n, from 0 to Forms() - 1 (an expression pointing past the forms gives
    // form 0, as gettext does).
    std::size_t Select(unsigned long n) const;
    std::size_t Forms() const { return forms; }

private:
    enum class Op {
        Number,
        N,
        Not,
        Multiply,
        Divide,
        Remainder,
        Add,
        Subtract,
        Less,
        Greater,
        LessEqual,
        GreaterEqual,
        Equal,
        NotEqual,
        And,
        Or,
        Choose,
    };
    struct Node {
        Op op = Op::Number;
        unsigned long value = 0;
        int operands[3] = {-1, -1, -1};
    };
    class Parser;

    unsigned long Evaluate(int node, unsigned long n) const;

    std::vector<Node> nodes;
    int root = -1;
    std::size_t forms = 2;
};

} // namespace mirelock
