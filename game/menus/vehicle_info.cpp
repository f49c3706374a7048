/*
 * Overwrites every field at once, so no earlier figure survives.
 */
#include "game/menus/vehicle_info.h"

void VehicleInfo::SetVehiclesDetails(const VehicleInfo& info) { *this = info; }
