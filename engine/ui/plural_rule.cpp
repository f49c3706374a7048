/*
 * Parses a plural expression into a tree of nodes and evaluates that tree for a count. The parser
 * descends from the ternary through the binary levels to single operands; a null node means
 * failure and is passed up until parse() returns nullopt. Each node owns its operands, and
 * evaluate() walks them recursively without changing them.
 */
#include "engine/ui/plural_rule.h"

#include <cctype>
#include <string>

namespace engine {

struct PluralRule::Node {
    std::string op;  // "n", "#" (a number), a unary "!", a binary operator, or "?"
    unsigned long value = 0;
    // "!" uses only a, a binary operator a and b, and "?" has its condition in a and its branches
    // in b and c.
    std::unique_ptr<Node> a, b, c;
};

namespace {

using Node = PluralRule::Node;
using NodePtr = std::unique_ptr<Node>;

NodePtr leaf(std::string op, unsigned long value = 0) {
    auto n = std::make_unique<Node>();
    n->op = std::move(op);
    n->value = value;
    return n;
}

NodePtr join(std::string op, NodePtr a, NodePtr b, NodePtr c = nullptr) {
    auto n = leaf(std::move(op));
    n->a = std::move(a);
    n->b = std::move(b);
    n->c = std::move(c);
    return n;
}

// Recursive descent over C's precedence levels, lowest first.
class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    NodePtr all() {
        NodePtr e = ternary();
        skip();
        // Text left over is a failure: "n 1" stops after n and gives null.
        return e && pos_ == s_.size() ? std::move(e) : nullptr;
    }

private:
    void skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // Moves past the token only on a match, though leading spaces are skipped either way.
    bool eat(std::string_view token) {
        skip();
        if (s_.substr(pos_, token.size()) != token) return false;
        // "<" must not take the first half of "<=", nor "!" of "!=".
        if (token.size() == 1 && pos_ + 1 < s_.size() && s_[pos_ + 1] == '=' &&
            std::string_view("<>!=").find(token[0]) != std::string_view::npos)
            return false;
        if ((token == "|" || token == "&") && pos_ + 1 < s_.size() && s_[pos_ + 1] == token[0]) return false;
        pos_ += token.size();
        return true;
    }

    // The branches are ternaries themselves, so "n==1 ? 0 : n==2 ? 1 : 2" nests the second choice
    // in the else branch.
    NodePtr ternary() {
        NodePtr cond = binary(0);
        if (!cond || !eat("?")) return cond;
        NodePtr yes = ternary();
        if (!yes || !eat(":")) return nullptr;
        NodePtr no = ternary();
        if (!no) return nullptr;
        return join("?", std::move(cond), std::move(yes), std::move(no));
    }

    // Binary levels from || (0) to * / % (6).
    NodePtr binary(int level) {
        // Rows with fewer than four operators end in empty views, which the loop below skips.
        static const std::string_view kLevels[][4] = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        constexpr int kCount = 6;
        if (level == kCount) return unary();
        NodePtr left = binary(level + 1);
        // Folding to the left makes 10 - 3 - 2 read as (10 - 3) - 2 = 5; recursing on the same
        // level for the right side would give 9.
        while (left) {
            std::string_view found;
            for (std::string_view op : kLevels[level])
                if (!op.empty() && eat(op)) {
                    found = op;
                    break;
                }
            if (found.empty()) break;
            NodePtr right = binary(level + 1);
            if (!right) return nullptr;
            left = join(std::string(found), std::move(left), std::move(right));
        }
        return left;
    }

    NodePtr unary() {
        if (eat("!")) {
            NodePtr a = unary();
            return a ? join("!", std::move(a), nullptr) : nullptr;
        }
        if (eat("(")) {
            NodePtr e = ternary();
            return e && eat(")") ? std::move(e) : nullptr;
        }
        skip();
        if (pos_ < s_.size() && s_[pos_] == 'n') {
            ++pos_;
            return leaf("n");
        }
        if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            // A number too large for unsigned long wraps around.
            unsigned long v = 0;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_])))
                v = v * 10 + static_cast<unsigned long>(s_[pos_++] - '0');
            return leaf("#", v);
        }
        return nullptr;
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

// Comparisons and logic give 0 or 1 as in C, and arithmetic is unsigned, so 0 - 1 is the largest
// value. For "n%10==1 && n%100!=11 ? 0 : 1", 21 gives 0 and 11 gives 1.
unsigned long evaluate(const Node& node, unsigned long n) {
    const std::string& op = node.op;
    if (op == "n") return n;
    if (op == "#") return node.value;
    if (op == "!") return evaluate(*node.a, n) == 0;
    if (op == "?") return evaluate(*node.a, n) ? evaluate(*node.b, n) : evaluate(*node.c, n);
    const unsigned long a = evaluate(*node.a, n);
    if (op == "||") return a || evaluate(*node.b, n);
    if (op == "&&") return a && evaluate(*node.b, n);
    const unsigned long b = evaluate(*node.b, n);
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    if (op == ">=") return a >= b;
    if (op == "+") return a + b;
    if (op == "-") return a - b;
    if (op == "*") return a * b;
    // Only this quotient becomes 0, so 5 / 0 + 2 still gives 2.
    if (op == "/") return b ? a / b : 0;
    if (op == "%") return b ? a % b : 0;
    return 0;
}

}  // namespace

PluralRule::PluralRule() : root_(join("!=", leaf("n"), leaf("#", 1))) {}
PluralRule::PluralRule(std::unique_ptr<Node> root) : root_(std::move(root)) {}
// The destructor and moves are defined here because deleting a Node needs its full type, which the
// header only declares.
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

std::optional<PluralRule> PluralRule::parse(std::string_view expression) {
    NodePtr root = Parser(expression).all();
    if (!root) return std::nullopt;
    return PluralRule(std::move(root));
}

// A moved-from rule has no root and must not be asked. The result is not checked against the
// number of forms a catalogue holds.
unsigned long PluralRule::index(unsigned long n) const { return evaluate(*root_, n); }

}  // namespace engine
