#pragma once
#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// A bus stop whose bay lies at `position` (the lane centre) facing `rotation` (along the
// road): child "Bay" carries the bay's trigger collider tagged `bayTag` ("StartPoint" or
// "EndPoint") with its forward along the road; yellow bay markings, a shelter, a sign and a
// beacon stand beside it, the pavement on the bay's right.
engine::SceneObject& buildStop(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                               const engine::Vec3& position, const engine::Quat& rotation,
                               const char* bayTag);

// A parking point: child 0 the pickup stop, child 1 the destination stop (hidden until the
// passengers are on board), child 2 the group of three passengers waiting at the pickup.
engine::SceneObject& buildParkingPoint(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                       const engine::Vec3& pickup, const engine::Quat& pickupRotation,
                                       const engine::Vec3& destination,
                                       const engine::Quat& destinationRotation);

// Where the passengers of a stop wait, in the stop's frame: on the pavement beside the bay.
inline constexpr float kWaitingOffset = 4.5f;

}  // namespace scenes
