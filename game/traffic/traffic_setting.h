#pragma once

namespace engine {
class Engine;
}

namespace traffic {

enum class TrafficLevel { Off = 0, Light = 1, Normal = 2 };

// The traffic chosen: `--setting Traffic=off|light|normal` when given, else the saved choice.
TrafficLevel trafficLevel(engine::Engine& engine);
int carsFor(TrafficLevel level);
int pedestriansFor(TrafficLevel level);

}  // namespace traffic
