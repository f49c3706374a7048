#pragma once
#include "engine/core/behaviour.h"
#include "engine/core/single_instance.h"
#include "engine/render/light_shadows.h"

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
    // The sun's shadows as graphics level `graphics` has them: soft at 0, none at 1, as the
    // scene built them at 2 (so a level can be tried before it is chosen).
    void ApplyGraphics(int graphics);

private:
    engine::LightShadows builtShadows_ = engine::LightShadows::Soft;
    bool built_ = false;
};
