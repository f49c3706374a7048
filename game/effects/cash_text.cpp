/*
 * Writes the amount without digit grouping; a negative one keeps its minus sign.
 */
#include "game/effects/cash_text.h"

std::string cashText(std::int64_t amount) { return std::to_string(amount) + "xp"; }
