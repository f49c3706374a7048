#include "game/scenes/rain_builder.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/drive/wipers.h"
#include "game/effects/rain_fall.h"

namespace scenes {

namespace {
constexpr int kStreaks = 220;
}

engine::SceneObject& buildRain(engine::Scene& scene, engine::Camera& view) {
    engine::SceneObject& rain = scene.create("Rain");
    for (int i = 0; i < kStreaks; ++i) {
        engine::SceneObject& streak = scene.create("Streak", &rain);
        streak.transform().setLocalScale({0.015f, 0.9f, 0.015f});
        // A little wind: every streak leans the same way.
        streak.transform().setEulerAngles({10.f, 20.f, 0.f});
        // Light caught by the drop, added to what lies behind it: a faint line, not a grey stick,
        // and gone in the fog far off.
        auto& mesh =
            streak.add<engine::MeshRenderer>(engine::MeshKind::Box, engine::Vec4(0.24f, 0.25f, 0.28f, 1.f));
        mesh.unlit = true;
        mesh.additive = true;
        mesh.castShadows = false;
        mesh.receiveShadows = false;
    }
    rain.add<RainFall>().view = &view;
    rain.add<engine::AudioSource>("rain", true, true);
    rain.add<Wipers>();
    rain.setActive(false);
    return rain;
}

}  // namespace scenes
