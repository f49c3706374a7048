#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/rect.h"

namespace engine {

class SceneObject;

// A top-down schematic in a corner of the screen: road rectangles, the vehicle and the
// target. The map is centred on the vehicle and turns with it (the vehicle points up).
class MiniMap final : public Component {
public:
    struct Road {
        Vec2 center;    // world X, Z
        Vec2 size;      // along the road's own X and Z, metres
        float yaw = 0;  // degrees around Y, as Transform euler angles
    };

    std::vector<Road> roads;
    Ref<SceneObject> vehicle;
    Ref<SceneObject> target;  // hidden while empty or inactive
    std::vector<Vec2> route;  // world X, Z: a line to follow, drawn under the target; none when empty
    // Reference pixels, as the UI's, laid out on the 1280 x 720 frame: x, y of the bottom-left
    // corner (origin bottom-left, y up), w, h.
    Vec4 screenRect{1070.f, 510.f, 190.f, 190.f};
    // On a wider or taller frame, or one with notches, the map keeps its place from this point
    // of the frame's safe area, as an anchored UI element does (0, 0 bottom-left; 1, 1 top-right).
    Vec2 anchor{0.f, 0.f};
    float radius = 90.f;  // metres from the centre to the map's edge
    bool rotateWithVehicle = true;
    Vec4 backgroundColor{0.10f, 0.14f, 0.18f, 0.78f};
    Vec4 roadColor{0.62f, 0.66f, 0.70f, 1.f};
    Vec4 vehicleColor{1.f, 0.80f, 0.10f, 1.f};
    Vec4 targetColor{0.20f, 0.90f, 0.35f, 1.f};
    Vec4 routeColor{0.25f, 0.75f, 1.f, 1.f};
    float routeWidth = 5.f;  // reference pixels

    // screenRect on a frame whose safe area is `safeArea` (reference coordinates, see
    // UiSystem::safeArea).
    Vec4 placedRect(const Rect& safeArea) const;
    // Where a world point lands on the map placed at `rect`, in reference pixels, for a map
    // centred on `centre` (world X, Z) with the vehicle's heading `yaw` (degrees).
    Vec2 toScreen(const Vec2& world, const Vec2& centre, float yaw, const Vec4& rect) const;
};

}  // namespace engine
