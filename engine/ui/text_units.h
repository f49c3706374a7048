#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Texts counted the way the UI counts characters: in 16-bit units (characters beyond the
// basic plane take two).
std::size_t textUnitCount(std::string_view utf8);
// The first `units` 16-bit units of a UTF-8 string, as UTF-8. A cut through a pair of
// units keeps the first unit as U+FFFD, so the result stays valid UTF-8.
std::string textUnitPrefix(std::string_view utf8, std::size_t units);

}  // namespace engine
