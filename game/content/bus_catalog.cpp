/*
 * Holds the garage's buses in one constant table and answers lookups by bus number. all() and
 * bus() return references into the table, which stay valid for the whole run, while prices()
 * copies the price column into a new array. The rows stand in bus-number order, so moving a row
 * changes which bus a number means.
 */
#include "game/content/bus_catalog.h"

namespace content {

namespace {
using engine::Vec3;
// name, price, stars, handling, control, fuel, speed, acceleration (bars), body and stripe
// colours, size, body build, then how it drives: mass, engine force, brake force, steering lock, top speed,
// wheel radius, floor height, axle fraction, door from the front (see BusHandling).
const std::array<BusEntry, BusCatalog::kCount> kBuses{{
    {"City Hopper",
     0,
     1,
     5,
     5,
     7,
     4,
     4,
     Vec3(0.95f, 0.72f, 0.10f),
     Vec3(0.15f, 0.15f, 0.18f),
     Vec3(2.35f, 2.95f, 8.8f),
     BusBody::Midi,
     {8200.f, 21000.f, 46000.f, 36.f, 58.f, 0.46f, 0.52f, 0.58f, 1.3f}},
    {"Metro Red",
     300,
     2,
     6,
     5,
     6,
     5,
     5,
     Vec3(0.80f, 0.12f, 0.10f),
     Vec3(0.95f, 0.95f, 0.95f),
     Vec3(2.5f, 3.1f, 11.f),
     BusBody::City,
     {10800.f, 26000.f, 59000.f, 37.f, 60.f, 0.50f, 0.55f, 0.61f, 1.6f}},
    {"Harbour Blue",
     900,
     3,
     6,
     6,
     6,
     6,
     6,
     Vec3(0.12f, 0.35f, 0.80f),
     Vec3(0.95f, 0.85f, 0.20f),
     Vec3(2.5f, 4.3f, 11.2f),
     BusBody::DoubleDecker,
     {12600.f, 29500.f, 66000.f, 38.f, 56.f, 0.52f, 0.57f, 0.60f, 1.6f}},
    {"Green Line",
     1800,
     3,
     7,
     7,
     8,
     6,
     6,
     Vec3(0.15f, 0.62f, 0.25f),
     Vec3(0.95f, 0.95f, 0.95f),
     Vec3(2.55f, 3.2f, 12.f),
     BusBody::City,
     {12200.f, 30500.f, 68000.f, 39.f, 62.f, 0.52f, 0.58f, 0.62f, 1.7f}},
    {"Express Coach",
     3000,
     4,
     7,
     8,
     7,
     8,
     7,
     Vec3(0.92f, 0.92f, 0.95f),
     Vec3(0.95f, 0.45f, 0.10f),
     Vec3(2.55f, 3.5f, 12.5f),
     BusBody::Coach,
     {12800.f, 33500.f, 72000.f, 40.f, 64.f, 0.52f, 0.60f, 0.63f, 1.7f}},
    {"Royal Liner",
     5000,
     5,
     9,
     9,
     8,
     9,
     9,
     Vec3(0.56f, 0.26f, 0.84f),
     Vec3(0.95f, 0.78f, 0.30f),
     Vec3(2.55f, 3.2f, 14.f),
     BusBody::Long,
     {15000.f, 38000.f, 84000.f, 44.f, 64.f, 0.52f, 0.60f, 0.60f, 1.8f}},
}};
}  // namespace

const std::array<BusEntry, BusCatalog::kCount>& BusCatalog::all() { return kBuses; }

const BusEntry& BusCatalog::bus(int number) {
    // Bus numbers start at 1 and table indices at 0: bus 1 gives index 0 and bus 6 gives 5.
    // Numbers outside the range are clamped, so 0 or -3 gives 0 and 9 gives 5, and the unchecked
    // array access below stays in bounds.
    const int index = number < 1 ? 0 : (number > kCount ? kCount - 1 : number - 1);
    return kBuses[static_cast<std::size_t>(index)];
}

std::array<int, BusCatalog::kCount> BusCatalog::prices() {
    // Has kCount entries like the table, so one index fits both.
    std::array<int, kCount> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = kBuses[i].price;
    return out;
}

}  // namespace content
