/*
 * Resolves the traffic level, with a recognised command-line setting winning over the stored
 * choice, and maps a level to how many cars and pedestrians to keep.
 */
#include "game/traffic/traffic_setting.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/settings.h"
#include "engine/store/store.h"
#include "game/shell/keys.h"

namespace traffic {

TrafficLevel trafficLevel(engine::Engine& engine) {
    const std::string given = engine.settings().getString("Traffic");
    if (given == "off") return TrafficLevel::Off;
    if (given == "light") return TrafficLevel::Light;
    if (given == "normal") return TrafficLevel::Normal;
    // Reached when the setting is empty or not one of the three words. A stored value other than 0
    // or 1 counts as Normal.
    const int saved = engine.store().get(keys::Traffic);
    if (saved == 0) return TrafficLevel::Off;
    if (saved == 1) return TrafficLevel::Light;
    return TrafficLevel::Normal;
}

int carsFor(TrafficLevel level) {
    switch (level) {
        case TrafficLevel::Off:
            return 0;
        case TrafficLevel::Light:
            return 12;
        // Normal, and a value outside the enum as well.
        default:
            return 28;
    }
}

int pedestriansFor(TrafficLevel level) {
    switch (level) {
        case TrafficLevel::Off:
            return 0;
        case TrafficLevel::Light:
            return 10;
        default:
            return 24;
    }
}

}  // namespace traffic
