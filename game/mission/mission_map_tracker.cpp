/*
 * Each frame copies the current bus and stop from GameManager to the map beside it, so no stop is
 * remembered here.
 */
#include "game/mission/mission_map_tracker.h"

#include "engine/core/scene_object.h"
#include "engine/render/mini_map.h"
#include "game/mission/game_manager.h"

void MissionMapTracker::lateUpdate() {
    auto* map = object().get<engine::MiniMap>();
    GameManager* manager = GameManager::instance.get();
    if (!map || !manager) return;
    map->vehicle = manager->Vehicle.get();
    // Cleared first, so each early return below leaves the map without a target instead of an
    // outdated one.
    map->target = nullptr;
    if (manager->tempNum < 0 || manager->tempNum >= static_cast<int>(manager->parkingPoints.size())) return;
    engine::SceneObject* point = manager->parkingPoints[static_cast<std::size_t>(manager->tempNum)].get();
    if (!point || !point->activeInHierarchy()) return;
    // Child 0 wins while both stops are on.
    for (std::size_t stop : {std::size_t{0}, std::size_t{1}})
        if (engine::SceneObject* s = point->child(stop); s && s->activeSelf()) {
            map->target = s;
            return;
        }
}
