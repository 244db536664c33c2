/*
 * Turns the Plural-Forms line of a catalogue header into an expression tree and evaluates it per
 * count. The Parser appends nodes to a flat vector, operands before the node that uses them, and
 * the rule keeps only the root index. Select walks from the root with n and maps any out-of-range
 * result to form 0. A header it cannot read leaves the default rule.
 */
#include "system/PluralRule.h"

#include <cctype>
#include <string>

namespace mirelock {

namespace {

// Far longer and deeper than any language's rule (the longest, Arabic's, is about 90 characters
// and 6 levels deep): a bound on the work a damaged header can ask for.
constexpr std::size_t kMaxExpressionLength = 256;
// Depth grows only through ?:, '!' and parentheses, so it bounds the recursion a damaged
// expression can reach; the six binary levels add a fixed amount.
constexpr int kMaxDepth = 32;
// More forms than any language has; a count past this is a damaged header.
constexpr unsigned long kMaxForms = 16;

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// The value after "name=" inside a "nplurals=2; plural=...;" line, up to its ';' ("plural" is
// not the end of "nplurals").
bool Field(std::string_view line, std::string_view name, std::string_view &value) {
    // In "nplurals=2; plural=n != 1;", "plural" is first found inside "nplurals", after the letter
    // 'n', and skipped; the next find follows a space.
    for (std::size_t at = line.find(name); at != std::string_view::npos;
         at = line.find(name, at + 1)) {
        if (at > 0 && std::isalnum(static_cast<unsigned char>(line[at - 1]))) {
            continue;
        }
        std::string_view rest = Trimmed(line.substr(at + name.size()));
        // A match not followed by '=' after blanks keeps the search going.
        if (!rest.empty() && rest.front() == '=') {
            rest.remove_prefix(1);
            // The value ends at the first ';' or at the line's end, with blanks trimmed.
            value = Trimmed(rest.substr(0, rest.find(';')));
            return true;
        }
    }
    return false;
}

} // namespace

// Recursive descent over gettext's grammar, lowest precedence first:
// ?: (right to left), ||, &&, == !=, < > <= >=, + -, * / %, !, and n, numbers, parentheses.
class PluralRule::Parser {
public:
    Parser(std::string_view text, std::vector<Node> &nodes) : text(text), nodes(nodes) {}

    // The whole text as one expression; -1 when it is not one.
    int Whole() {
        const int node = Choice(0);
        Skip();
        // All text must be used up, so "n != 1 )" fails.
        return at == text.size() ? node : -1;
    }

private:
    void Skip() {
        while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
            ++at;
        }
    }

    // Takes token when it comes next (and not as the start of a longer one: "<" is no "<=").
    bool Take(std::string_view token) {
        Skip();
        if (text.compare(at, token.size(), token) != 0) {
            return false;
        }
        const std::size_t after = at + token.size();
        // A lone < > ! or = directly before '=' is refused, so "!" never eats the start of "!=".
        if (token.size() == 1 && after < text.size() && text[after] == '=' &&
            (token == "<" || token == ">" || token == "!" || token == "=")) {
            return false;
        }
        at = after;
        return true;
    }

    int Add(Op op, int a, int b = -1, int c = -1) {
        // A -1 operand yields -1, so a failure deep in the recursion reaches Whole; Not uses only
        // a.
        if (a < 0 || (op != Op::Not && b < 0) || (op == Op::Choose && c < 0)) {
            return -1;
        }
        Node node;
        node.op = op;
        node.operands[0] = a;
        node.operands[1] = b;
        node.operands[2] = c;
        nodes.push_back(node);
        // Operands were pushed earlier, so every node's operands have smaller indices than the
        // node itself.
        return static_cast<int>(nodes.size()) - 1;
    }

    int Choice(int depth) {
        if (depth > kMaxDepth) {
            return -1;
        }
        const int condition = Binary(0, depth);
        if (condition < 0 || !Take("?")) {
            return condition;
        }
        // The else branch recurses into Choice, making ?: right-associative: "a ? b : c ? d : e"
        // is a ? b : (c ? d : e).
        const int yes = Choice(depth + 1);
        if (yes < 0 || !Take(":")) {
            return -1;
        }
        // A failed else branch gives -1 through Add.
        return Add(Op::Choose, condition, yes, Choice(depth + 1));
    }

    // The binary operators by level, loosest first; each level is left to right.
    int Binary(int level, int depth) {
        struct Operator {
            std::string_view token;
            Op op;
        };
        static const std::vector<std::vector<Operator>> kLevels = {
            {{"||", Op::Or}},
            {{"&&", Op::And}},
            {{"==", Op::Equal}, {"!=", Op::NotEqual}},
            {{"<=", Op::LessEqual}, {">=", Op::GreaterEqual}, {"<", Op::Less}, {">", Op::Greater}},
            {{"+", Op::Add}, {"-", Op::Subtract}},
            {{"*", Op::Multiply}, {"/", Op::Divide}, {"%", Op::Remainder}},
        };
        if (level == static_cast<int>(kLevels.size())) {
            return Unary(depth);
        }
        int left = Binary(level + 1, depth);
        bool more = left >= 0;
        while (more) {
            more = false;
            for (const Operator &candidate : kLevels[level]) {
                if (Take(candidate.token)) {
                    // Looping at one level builds left-associative trees: "n - 1 - 2" is
                    // Subtract(Subtract(n, 1), 2).
                    left = Add(candidate.op, left, Binary(level + 1, depth));
                    more = left >= 0;
                    break;
                }
            }
        }
        return left;
    }

    int Unary(int depth) {
        if (depth > kMaxDepth) {
            return -1;
        }
        if (Take("!")) {
            return Add(Op::Not, Unary(depth + 1));
        }
        if (Take("(")) {
            const int inner = Choice(depth + 1);
            // Parentheses add no node; the inner expression's index stands for them.
            return inner >= 0 && Take(")") ? inner : -1;
        }
        Skip();
        if (at < text.size() && text[at] == 'n') {
            ++at;
            Node node;
            node.op = Op::N;
            nodes.push_back(node);
            return static_cast<int>(nodes.size()) - 1;
        }
        if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) {
            return -1;
        }
        Node node;
        for (int digits = 0; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
             ++at, ++digits) {
            // At most nine digits, so a value stays below 1,000,000,000 and fits an unsigned long.
            if (digits == 9) {
                return -1; // no rule needs a number this long
            }
            node.value = node.value * 10 + static_cast<unsigned long>(text[at] - '0');
        }
        nodes.push_back(node);
        return static_cast<int>(nodes.size()) - 1;
    }

    std::string_view text;
    std::vector<Node> &nodes;
    std::size_t at = 0;
};

// Nodes 0 and 1 are n and the number 1, and node 2 compares them, so Evaluate gives 0 for n = 1
// and 1 otherwise.
PluralRule::PluralRule() {
    // n != 1
    nodes = {Node{Op::N, 0, {-1, -1, -1}}, Node{Op::Number, 1, {-1, -1, -1}},
             Node{Op::NotEqual, 0, {0, 1, -1}}};
    root = 2;
}

// Only the first line starting exactly with "Plural-Forms:" decides; any failure returns the
// default rule with *valid left false.
PluralRule PluralRule::FromHeader(std::string_view header, bool *valid) {
    if (valid) {
        *valid = false;
    }
    constexpr std::string_view kName = "Plural-Forms:";
    std::size_t start = 0;
    while (start < header.size()) {
        std::size_t end = header.find('\n', start);
        if (end == std::string_view::npos) {
            end = header.size();
        }
        const std::string_view line = header.substr(start, end - start);
        start = end + 1;
        if (line.substr(0, kName.size()) != kName) {
            continue;
        }
        std::string_view count;
        std::string_view expression;
        if (!Field(line, "nplurals", count) || !Field(line, "plural", expression) ||
            count.empty() || count.size() > 2 || expression.size() > kMaxExpressionLength) {
            return {};
        }
        unsigned long forms = 0;
        for (char c : count) {
            if (!std::isdigit(static_cast<unsigned char>(c))) {
                return {};
            }
            forms = forms * 10 + static_cast<unsigned long>(c - '0');
        }
        PluralRule rule;
        // The default nodes are dropped so the parsed tree's indices start at 0.
        rule.nodes.clear();
        rule.root = Parser(expression, rule.nodes).Whole();
        // "nplurals=0" and counts above 16 are refused, as is an expression that does not parse.
        if (forms == 0 || forms > kMaxForms || rule.root < 0) {
            return {};
        }
        rule.forms = forms;
        if (valid) {
            *valid = true;
        }
        return rule;
    }
    return {};
}

std::size_t PluralRule::Select(unsigned long n) const {
    const unsigned long form = Evaluate(root, n);
    // A result past the forms, such as 5 with 3 forms, falls back to form 0.
    return form < forms ? static_cast<std::size_t>(form) : 0;
}

unsigned long PluralRule::Evaluate(int index, unsigned long n) const {
    const Node &node = nodes[static_cast<std::size_t>(index)];
    // Operands are evaluated only when the lambda is called, so &&, || and ?: skip the branch they
    // do not need.
    const auto operand = [&](int i) { return Evaluate(node.operands[i], n); };
    switch (node.op) {
    case Op::Number:
        return node.value;
    case Op::N:
        return n;
    case Op::Not:
        return operand(0) == 0;
    case Op::Multiply:
        return operand(0) * operand(1);
    case Op::Divide:
    case Op::Remainder: {
        const unsigned long divisor = operand(1);
        if (divisor == 0) {
            return 0; // gettext would stop the program; a wrong form is kinder
        }
        return node.op == Op::Divide ? operand(0) / divisor : operand(0) % divisor;
    }
    case Op::Add:
        return operand(0) + operand(1);
    case Op::Subtract:
        // Unsigned arithmetic wraps: with n = 0, "n - 1" gives ULONG_MAX.
        return operand(0) - operand(1);
    case Op::Less:
        return operand(0) < operand(1);
    case Op::Greater:
        return operand(0) > operand(1);
    case Op::LessEqual:
        return operand(0) <= operand(1);
    case Op::GreaterEqual:
        return operand(0) >= operand(1);
    case Op::Equal:
        return operand(0) == operand(1);
    case Op::NotEqual:
        return operand(0) != operand(1);
    case Op::And:
        return operand(0) != 0 && operand(1) != 0;
    case Op::Or:
        return operand(0) != 0 || operand(1) != 0;
    case Op::Choose:
        return operand(0) != 0 ? operand(1) : operand(2);
    }
    // Reached only for an op the switch lacks, giving form 0.
    return 0;
}

} // namespace mirelock
