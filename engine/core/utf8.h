#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

// The longest prefix of a UTF-8 text that fits in maxBytes and does not end inside a character.
inline std::string_view utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    std::size_t end = maxBytes;
    // Back off over continuation bytes (10xxxxxx) to the start of the character that was cut.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0u) == 0x80u) --end;
    return text.substr(0, end);
}

}  // namespace engine
