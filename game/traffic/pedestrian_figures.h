#pragma once
#include <vector>

#include "engine/core/object.h"
#include "game/traffic/lane_map.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace traffic {

class Crowd;

// The drawn people of the crowd: a body, a head and two legs that swing with each stride.
class PedestrianFigures {
public:
    PedestrianFigures(engine::Scene& scene, engine::SceneObject& parent);
    // Poses every person; those far from `viewer` (the bus) less often.
    void sync(const Crowd& crowd, Vec2 viewer);

private:
    struct Figure {
        int id = 0;
        engine::Ref<engine::SceneObject> root, leftLeg, rightLeg;
        float stride = -1.f;  // the pose drawn last
        bool used = false;
    };
    Figure& figureFor(int id, int look);

    engine::Scene& scene_;
    engine::SceneObject& parent_;
    std::vector<Figure> figures_;
    unsigned frame_ = 0;
};

}  // namespace traffic
