/*
 * Logs the key menu at start, then on each update runs the bindings whose key reads as down.
 */
#include "game/ads/placement_test_keys.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

void PlacementTestKeys::start() {
    std::string menu = object().name() + ":";
    for (const auto& b : bindings) menu += " [" + std::string(engine::keyName(b.key)) + "] " + b.label;
    engine().log().info(menu);
}

void PlacementTestKeys::update() {
    // An empty call is skipped.
    for (const auto& b : bindings)
        if (engine().input().keyDown(b.key) && b.call) b.call();
}
