#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class SceneObject;
}

// Applies the stored graphics level, render scale, frame cap, control type and music choice
// once at launch, so that a choice made in an earlier run holds before the settings panel is
// opened again.
class ApplyStoredSettings : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> musicObject;

    void start() override;
};
