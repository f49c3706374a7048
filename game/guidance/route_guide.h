#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/behaviour.h"
#include "game/guidance/route_planner.h"

namespace engine {
class MiniMap;
class SceneObject;
class Text;
}  // namespace engine

// Shows the player the way to the current bay: the planned route on the mini-map, chevrons on
// the road ahead of the bus that fade out before the bay, and the metres left under the map.
// Plans again when the bay changes or the bus leaves the route.
class RouteGuide : public engine::Behaviour {
public:
    engine::Ref<engine::MiniMap> map;
    engine::Ref<engine::Text> distanceText;
    engine::Ref<engine::SceneObject> chevrons;  // its children are laid along the road, in order

    // Metres off the route at which it is planned again from where the bus is.
    static constexpr float kLeaveDistance = 9.f;
    // Seconds of driving against the route's direction after which it is planned again.
    static constexpr float kWrongWaySeconds = 1.5f;
    static constexpr float kChevronSpacing = 6.f;  // metres between chevrons
    static constexpr float kChevronsFrom = 12.f;   // metres ahead of the bus (clear of its nose) to the first
    static constexpr float kFadeEnd = 5.f;         // metres before the stand where they are gone
    static constexpr float kFadeLength = 12.f;     // metres over which they fade

    void lateUpdate() override;

    const guidance::Route& route() const { return route_; }
    int replans() const { return replans_; }
    // Metres along the route from the bus to where it stops.
    float remaining() const { return remaining_; }

private:
    bool plan(engine::SceneObject& bus, engine::SceneObject& bay);
    void clear();
    void layChevrons(float busAlong);
    void show(float busAlong);

    guidance::RoutePlanner planner_;
    guidance::Route route_;
    float standAlong_ = 0.f;  // metres from the route's start to the stand
    engine::Ref<engine::SceneObject> plannedBay_;
    std::size_t segment_ = 0;
    float remaining_ = 0.f;
    double wrongWaySince_ = -1.0;
    int replans_ = 0;
};
