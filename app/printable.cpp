/*
 * Escapes outside text byte by byte, so a UTF-8 letter outside ASCII becomes several \xNN groups.
 */
#include "app/printable.h"

#include <algorithm>

namespace app {

std::string printable(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // The cap counts bytes of input; escaped output can be four times as long.
    const std::size_t shown = std::min(text.size(), maxBytes);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    // The count is the whole text's, not the part cut off.
    if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace app
