/*
 * Counts and cuts UTF-8 text in 16-bit units by decoding it one code point at a time. Both public
 * functions step through the string with next(), which moves on by at least one byte per call, so
 * their loops end even on malformed text.
 */
#include "engine/ui/text_units.h"

#include <cstdint>

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at `i` and advances past it; malformed bytes read as U+FFFD.
char32_t next(std::string_view s, std::size_t& i) {
    // The caller must keep i below s.size().
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp;
    if (b0 < 0x80) {
        ++i;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so a good character after a broken sequence survives:
            // C3 41 reads as U+FFFD, then "A".
            ++i;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

std::size_t units(char32_t cp) { return cp > 0xFFFF ? 2 : 1; }

void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::size_t textUnitCount(std::string_view utf8) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size();) n += units(next(utf8, i));
    return n;
}

std::string textUnitPrefix(std::string_view utf8, std::size_t count) {
    std::string out;
    std::size_t n = 0;
    for (std::size_t i = 0; i < utf8.size() && n < count;) {
        const std::size_t start = i;
        const char32_t cp = next(utf8, i);
        const std::size_t u = units(cp);
        // With one unit left, a two-unit character does not fit; U+FFFD takes one unit, so the
        // result has exactly the count asked for.
        if (n + u > count) {
            append(out, kReplacement);  // half of a pair
            break;
        }
        // Copying the source bytes here would carry malformed ones into the result.
        if (cp == kReplacement)
            append(out, cp);
        else
            out.append(utf8.substr(start, i - start));
        n += u;
    }
    return out;
}

}  // namespace engine
