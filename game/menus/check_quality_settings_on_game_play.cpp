/*
 * Carries the stored choices into the driving scene's sound, music and light. start() registers
 * the instance and runs CheckSettings(), which ends in ApplyGraphics(); AutoGraphicsLevel calls
 * both again through that instance.
 */
#include "game/menus/check_quality_settings_on_game_play.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/light.h"
#include "engine/store/store.h"
#include "game/menus/display_settings.h"
#include "game/shell/keys.h"

void CheckQualitySettingsOnGamePlay::start() {
    becomeInstance();
    CheckSettings();
}

void CheckQualitySettingsOnGamePlay::CheckSettings() {
    engine::Store& store = engine().store();
    applyDisplaySettings(engine());
    if (engine::SceneObject* sound = need(soundSource, "soundSource"))
        sound->setActive(store.get(keys::Sound) == 0);
    if (engine::SceneObject* music = need(musicSource, "musicSource"))
        music->setActive(store.get(keys::Music) == 0);
    ApplyGraphics(store.get(keys::Graphics));
}

void CheckQualitySettingsOnGamePlay::ApplyGraphics(int graphics) {
    engine::Light* light = need(directionalLight, "directionalLight");
    if (!light) return;
    // Only the first call still sees the shadows the scene was built with. Later calls find what
    // an earlier level set, so the built value is kept once and restored for levels other than 0
    // and 1.
    if (!built_) {
        builtShadows_ = light->shadows;
        built_ = true;
    }
    if (graphics == 0)
        light->shadows = engine::LightShadows::Soft;
    else if (graphics == 1)
        light->shadows = engine::LightShadows::None;
    else
        light->shadows = builtShadows_;
}
