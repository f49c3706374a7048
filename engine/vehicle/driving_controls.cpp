/*
 * Turns a plain number into the shared control choice, range-checked before the cast.
 */
#include "engine/vehicle/driving_controls.h"

namespace engine {

bool DrivingControls::setTypeIndex(int index) {
    if (index < 0 || index > 2) return false;
    type_ = static_cast<ControlType>(index);
    return true;
}

}  // namespace engine
