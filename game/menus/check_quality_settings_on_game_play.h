#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/single_instance.h"

namespace engine {
class Light;
class SceneObject;
}  // namespace engine

// Applies the stored sound, music, graphics, render scale and frame cap when the driving scene starts.
class CheckQualitySettingsOnGamePlay : public engine::Behaviour,
                                       public engine::SingleInstance<CheckQualitySettingsOnGamePlay> {
public:
    engine::Ref<engine::Light> directionalLight;
    engine::Ref<engine::SceneObject> soundSource;
    engine::Ref<engine::SceneObject> musicSource;

    void start() override;
    // Applies the stored "Graphics" level to the sun's shadows; start() calls it.
    void CheckSettings();
};
