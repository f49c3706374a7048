#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// Outside text (a script line, an option's value) made safe to print in one line of an error:
// every byte but printable ASCII as \xNN, and no more than maxBytes of the text, the rest
// replaced by "... (N bytes)".
std::string printable(std::string_view text, std::size_t maxBytes = 120);

}  // namespace app
