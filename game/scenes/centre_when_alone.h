#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class SceneObject;
}  // namespace engine

// Keeps its element at `besideX` while `beside` is shown, and in the middle (x = 0) otherwise:
// a card shares the screen with a side panel or has it to itself.
class CentreWhenAlone : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> beside;
    float besideX = 0.f;

    void lateUpdate() override;
};
