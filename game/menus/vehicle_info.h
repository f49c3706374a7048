#pragma once
#include <string>

// The stats of one bus as its detail panel shows them.
struct VehicleInfo {
    std::string name;
    int price = 0;
    int stars = 0;
    int handling = 0;
    int control = 0;
    int fuel = 0;
    int speed = 0;
    int acceleration = 0;

    void SetVehiclesDetails(const VehicleInfo& info);
};
