#pragma once
#include <string>

namespace scenes {

// What the level list types when level 1..20 is chosen: its earnings target and clock.
std::string levelObjective(int level);

}  // namespace scenes
