#include "game/content/bus_catalog.h"

namespace content {

namespace {
using engine::Vec3;
const std::array<BusEntry, BusCatalog::kCount> kBuses{{
    {"City Hopper", 0, 1, 5, 5, 7, 4, 4, Vec3(0.95f, 0.72f, 0.10f), Vec3(0.15f, 0.15f, 0.18f), Vec3(2.35f, 2.95f, 8.8f),
     BusBody::Midi},
    {"Metro Red", 300, 2, 6, 5, 6, 5, 5, Vec3(0.80f, 0.12f, 0.10f), Vec3(0.95f, 0.95f, 0.95f), Vec3(2.5f, 3.1f, 11.f),
     BusBody::City},
    {"Harbour Blue", 900, 3, 6, 6, 6, 6, 6, Vec3(0.12f, 0.35f, 0.80f), Vec3(0.95f, 0.85f, 0.20f), Vec3(2.5f, 4.3f, 11.2f),
     BusBody::DoubleDecker},
    {"Green Line", 1800, 3, 7, 7, 8, 6, 6, Vec3(0.15f, 0.62f, 0.25f), Vec3(0.95f, 0.95f, 0.95f), Vec3(2.55f, 3.2f, 12.f),
     BusBody::City},
    {"Express Coach", 3000, 4, 7, 8, 7, 8, 7, Vec3(0.92f, 0.92f, 0.95f), Vec3(0.95f, 0.45f, 0.10f), Vec3(2.55f, 3.5f, 12.5f),
     BusBody::Coach},
    {"Royal Liner", 5000, 5, 9, 9, 8, 9, 9, Vec3(0.56f, 0.26f, 0.84f), Vec3(0.95f, 0.78f, 0.30f), Vec3(2.55f, 3.2f, 14.f),
     BusBody::Long},
}};
}  // namespace

const std::array<BusEntry, BusCatalog::kCount>& BusCatalog::all() { return kBuses; }

const BusEntry& BusCatalog::bus(int number) {
    const int index = number < 1 ? 0 : (number > kCount ? kCount - 1 : number - 1);
    return kBuses[static_cast<std::size_t>(index)];
}

std::array<int, BusCatalog::kCount> BusCatalog::prices() {
    std::array<int, kCount> out{};
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = kBuses[i].price;
    return out;
}

}  // namespace content
