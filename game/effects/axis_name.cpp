/*
 * Matches a single axis letter in either case; longer names such as "xy" give -1.
 */
#include "game/effects/axis_name.h"

int axisIndex(std::string_view axis) {
    if (axis == "x" || axis == "X") return 0;
    if (axis == "y" || axis == "Y") return 1;
    if (axis == "z" || axis == "Z") return 2;
    return -1;
}
