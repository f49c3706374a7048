/*
 * Turns a level number into its objective sentence, reading the target and the clock from two
 * content tables indexed from 0, while levels count from 1; a level outside the range gives an
 * empty string.
 */
#include "game/scenes/level_objectives.h"

#include "game/content/level_table.h"
#include "game/effects/cash_text.h"

namespace scenes {

std::string levelObjective(int level) {
    if (level < 1 || level > content::kLevelCount) return {};
    const auto i = static_cast<std::size_t>(level - 1);
    const int seconds = content::kMissionTimes[i];
    const int target = content::kMissionAchivement[i];
    // Seconds below ten get a leading zero: 125 becomes "2:05".
    std::string clock =
        std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") + std::to_string(seconds % 60);
    return "Earn " + cashText(target) + " in fares within " + clock + " of level time.";
}

}  // namespace scenes
