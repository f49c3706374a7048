#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class Light;
class SceneObject;
}  // namespace engine

// Applies the stored sound, music, graphics, render scale and frame cap when the driving scene starts.
class CheckQualitySettingsOnGamePlay : public engine::Behaviour {
public:
    static engine::Ref<CheckQualitySettingsOnGamePlay> instance;

    engine::Ref<engine::Light> directionalLight;
    engine::Ref<engine::SceneObject> soundSource;
    engine::Ref<engine::SceneObject> musicSource;

    void start() override;
    void CheckSettings();
};
