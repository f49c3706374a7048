#pragma once
#include <memory>
#include <optional>
#include <string_view>

namespace engine {

// The "plural=" expression of a catalogue's header: a C expression in n (?:, ||, &&, ==, !=,
// <, <=, >, >=, +, -, *, /, %, !, parentheses, decimal numbers) that gives the index of the
// plural form to use for a count.
class PluralRule {
public:
    // n != 1, the rule of a catalogue whose header names none.
    PluralRule();
    ~PluralRule();
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    // nullopt for an expression that does not parse.
    static std::optional<PluralRule> parse(std::string_view expression);
    // A division by zero gives form 0.
    unsigned long index(unsigned long n) const;

    struct Node;

private:
    explicit PluralRule(std::unique_ptr<Node> root);
    std::unique_ptr<Node> root_;
};

}  // namespace engine
