/*
 * Walks a JSON text once, byte by byte, tracking bracket depth and whether it is inside a string,
 * and returns the first limit broken.
 */
#include "engine/net/json_limits.h"

namespace engine {

std::optional<std::string> JsonLimits::check(std::string_view text) const {
    if (text.size() > maxBytes) return "larger than " + std::to_string(maxBytes) + " bytes";
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The byte after a backslash is skipped, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, "[[" passes and a third "[" is refused.
            if (++depth > maxDepth) return "nested deeper than " + std::to_string(maxDepth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace engine
