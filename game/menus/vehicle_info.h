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

    // Takes the garage figures of one bus; the garage's builder calls it per bus.
    void SetVehiclesDetails(const VehicleInfo& info);
};
