/*
 * Looks up named text values and converts them on each read, so a stored value has no fixed type.
 * A missing key or text that does not convert gives the caller's fallback.
 */
#include "engine/core/settings.h"

#include <charconv>
#include <cstdlib>

namespace engine {

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::string(fallback) : it->second;
}

int Settings::getInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    int v = fallback;
    const auto& s = it->second;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must use up the whole text: "12" gives 12, while "12px", an empty value or one
    // too large for int gives the fallback.
    return ec == std::errc() && p == s.data() + s.size() ? v : fallback;
}

float Settings::getFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    char* end = nullptr;
    const float v = std::strtof(it->second.c_str(), &end);
    // strtof leaves end at the start when it converts nothing, which is how an empty value is told
    // from a number.
    return end && *end == '\0' && end != it->second.c_str() ? v : fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string& v = it->second;
    if (v == "true" || v == "1" || v == "yes" || v == "True") return true;
    if (v == "false" || v == "0" || v == "no" || v == "False") return false;
    return fallback;
}

bool Settings::parse(std::string_view assignment) {
    const std::size_t eq = assignment.find('=');
    // Only the first '=' splits, so "a=b=c" stores "b=c" under "a". An empty value is accepted, an
    // empty key is not.
    if (eq == std::string_view::npos || eq == 0) return false;
    set(std::string(assignment.substr(0, eq)), std::string(assignment.substr(eq + 1)));
    return true;
}

}  // namespace engine
