#include "game/scenes/splash_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/menus/apply_stored_settings.h"
#include "game/menus/audio_controller.h"
#include "game/scenes/loading_panel.h"
#include "game/scenes/ui_kit.h"
#include "game/shell/splash.h"

namespace scenes {

engine::SceneObject& buildMusic(engine::Scene& scene) {
    auto& music = scene.create("Music");
    music.add<engine::AudioSource>("music", true, true);
    music.add<AudioController>();
    return music;
}

void buildSplash(engine::Scene& scene) {
    // The music object first: it must be kept across loads before anything may switch it off.
    auto& music = buildMusic(scene);

    auto& canvas = kit::canvas(scene, "Canvas");
    kit::loadingPanel(scene, canvas, "Loading", true);

    scene.create("Splash").add<Splash>();
    scene.create("StoredSettings").add<ApplyStoredSettings>().musicObject = &music;
}

}  // namespace scenes
