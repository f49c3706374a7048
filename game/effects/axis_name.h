#pragma once
#include <string_view>

// "x", "y" or "z" as 0, 1 or 2; -1 for anything else.
int axisIndex(std::string_view axis);
