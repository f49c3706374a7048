#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Graphic;
class SceneObject;
}  // namespace engine

// Keeps every graphic on its object and below it as faded as `source`: a caption over a panel
// that cross-fades (only the panel's own image is faded), so the caption comes and goes with it.
class FollowFade : public engine::Behaviour {
public:
    engine::Ref<engine::Graphic> source;

    void lateUpdate() override;

private:
    static void fade(engine::SceneObject& object, float alpha);
};
