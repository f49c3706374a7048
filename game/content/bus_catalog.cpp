#include "game/content/bus_catalog.h"

namespace content {

const std::array<BusSettings, kBusCount>& busCatalog() {
    // From the nimble starter to the long articulated-length coach: longer buses are heavier,
    // steer less and need more room to line up on a bay.
    static const std::array<BusSettings, kBusCount> catalog{{
        {"City Hopper", 10.0f, 2.45f, 2.9f, 0.55f, {0.93f, 0.74f, 0.10f, 1.f}, {0.15f, 0.15f, 0.18f, 1.f},
         9500.f, 23000.f, 850.f, 36.f, 58.f, 0.60f, 0.48f, 1.5f},
        {"Metro Line", 11.5f, 2.50f, 3.0f, 0.55f, {0.82f, 0.16f, 0.14f, 1.f}, {0.97f, 0.97f, 0.97f, 1.f},
         11000.f, 26500.f, 900.f, 33.f, 60.f, 0.62f, 0.50f, 1.6f},
        {"Harbour Express", 12.0f, 2.55f, 3.1f, 0.58f, {0.12f, 0.42f, 0.78f, 1.f}, {0.95f, 0.85f, 0.20f, 1.f},
         12000.f, 29500.f, 950.f, 31.f, 64.f, 0.62f, 0.52f, 1.7f},
        {"Green Liner", 12.5f, 2.55f, 3.2f, 0.58f, {0.16f, 0.62f, 0.30f, 1.f}, {0.96f, 0.96f, 0.90f, 1.f},
         12800.f, 31000.f, 1000.f, 30.f, 62.f, 0.63f, 0.52f, 1.7f},
        {"Night Owl", 11.0f, 2.50f, 3.0f, 0.55f, {0.20f, 0.20f, 0.28f, 1.f}, {0.55f, 0.30f, 0.85f, 1.f},
         10500.f, 27500.f, 950.f, 34.f, 63.f, 0.61f, 0.50f, 1.6f},
        {"Grand Coach", 13.5f, 2.60f, 3.4f, 0.62f, {0.96f, 0.96f, 0.94f, 1.f}, {0.85f, 0.45f, 0.10f, 1.f},
         14000.f, 36000.f, 1100.f, 28.f, 66.f, 0.64f, 0.55f, 1.8f},
    }};
    return catalog;
}

}  // namespace content
