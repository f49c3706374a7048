#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/math.h"
#include "game/content/bus_handling.h"

namespace content {

// The build of a bus, which shapes its model: a short midi, a two-door city bus, a
// double-decker, a high-floor coach with a raked nose, and a long three-axle bus.
enum class BusBody : std::uint8_t { Midi, City, DoubleDecker, Coach, Long };

// One bus of the garage as a designer tunes it. Stats are 1..10 bars on the detail panel.
struct BusEntry {
    std::string_view name;
    int price;  // cash; bus 1 is free
    int stars;  // 1..5
    int handling;
    int control;
    int fuel;
    int speed;
    int acceleration;
    engine::Vec3 bodyColour;  // linear RGB
    engine::Vec3 stripeColour;
    engine::Vec3 size;  // width, height, length in metres
    BusBody body;
    BusHandling drive;
};

// The six buses, bus 1 first. A delivery mostly pays 100, so a level pays about its target:
// bus 2 is within reach after the first couple of levels, bus 6 only near the end (saving
// from level 1 on, about level 18).
inline constexpr int kBusCount = 6;

class BusCatalog {
public:
    static constexpr int kCount = kBusCount;
    static const std::array<BusEntry, kCount>& all();
    // Bus number 1..6; out-of-range numbers read as the nearest bus.
    static const BusEntry& bus(int number);
    static std::array<int, kCount> prices();
};

}  // namespace content
