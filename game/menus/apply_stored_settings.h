#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class SceneObject;
}

// Applies the stored graphics level, control type and music choice once at launch, so that a
// choice made in an earlier run holds before the settings panel is opened again.
class ApplyStoredSettings : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> musicObject;

    void start() override;
};
