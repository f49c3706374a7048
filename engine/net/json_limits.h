#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a downloaded JSON document may cost before it is parsed: a hostile body is refused after
// one scan of its bytes, never after building a tree of millions of nodes.
struct JsonLimits {
    std::size_t maxBytes = 0;
    int maxDepth = 0;  // arrays and objects inside each other

    // Why the text breaks a limit ("larger than N bytes", "nested deeper than N"), or nothing.
    // Brackets inside strings do not count. Says nothing about whether the text is valid JSON.
    std::optional<std::string> check(std::string_view text) const;
};

}  // namespace engine
