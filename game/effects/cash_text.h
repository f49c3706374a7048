#pragma once
#include <cstdint>
#include <string>

// An amount of cash as the game shows it: the decimal number followed by "xp" (2500xp).
std::string cashText(std::int64_t amount);
