/*
 * Ties the settings panel to the store: the setters write a key, most of them also switching the
 * engine at once, and CheckSettings() reads the keys back every frame to place the markers and
 * apply the values again. Graphics differs, for its level is kept in tempValueofGraphics, which
 * must change together with the stored key. awake() also copies the stored values into members,
 * and CancelSettings() writes those copies back.
 */
#include "game/menus/game_settings_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/vehicle/driving_controls.h"
#include "game/menus/display_settings.h"
#include "game/shell/keys.h"

namespace {
// Hides every indicator, then shows entry `value` when there is one.
void showOnly(std::vector<engine::Ref<engine::SceneObject>>& indicators, int value) {
    for (auto& indicator : indicators)
        if (engine::SceneObject* o = indicator.get()) o->setActive(false);
    // Callers pass -1 to clear a row; a value past the last entry, such as 3 in a row of three,
    // does the same.
    if (value < 0 || static_cast<std::size_t>(value) >= indicators.size()) return;
    if (engine::SceneObject* o = indicators[static_cast<std::size_t>(value)].get()) o->setActive(true);
}
}  // namespace

void GameSettingsManager::awake() {
    becomeInstance();
    engine::Store& store = engine().store();
    gfxValue = store.get(keys::Graphics);
    controlsValue = store.get(keys::Controls);
    soundsValue = store.get(keys::Sound);
    musicValue = store.get(keys::Music);
    trafficValue = store.get(keys::Traffic);
    // From here on the arrows work on this copy, while gfxValue keeps the level to return to on
    // cancel.
    tempValueofGraphics = gfxValue;
    renderScaleValue = store.get(keys::RenderScale);
    frameCapValue = store.get(keys::FrameCap);
}

void GameSettingsManager::start() { CheckSettings(); }

void GameSettingsManager::update() { CheckSettings(); }

void GameSettingsManager::CheckSettings() {
    engine::Store& store = engine().store();

    const int controlType = store.get(keys::Controls);
    // The row is cleared first, so a stored value outside 0..2 leaves no marker lit and the
    // driving controls as they were.
    showOnly(controls, -1);
    if (controlType >= 0 && controlType <= 2) {
        engine::DrivingControls::setTypeIndex(controlType);
        showOnly(controls, controlType);
    }

    const int sound = store.get(keys::Sound);
    showOnly(sounds, -1);
    if (sound == 0 || sound == 1) {
        showOnly(sounds, sound);
        switchSource(soundAudioSource, "soundAudioSource", sound == 0);
    }

    const int musicSetting = store.get(keys::Music);
    showOnly(music, -1);
    if (musicSetting == 0 || musicSetting == 1) {
        showOnly(music, musicSetting);
        switchSource(musicAudioSource, "musicAudioSource", musicSetting == 0);
    }

    applyDisplaySettings(engine());
    const int scale = store.get(keys::RenderScale);
    // The slider follows the store without raising its change event, so showing a value is not
    // taken for the player moving it.
    if (engine::Slider* slider = renderScaleSlider.get())
        slider->setValueWithoutNotify(static_cast<float>(scale));
    if (engine::Text* text = renderScaleText.get()) text->setText(std::to_string(scale) + " %");
    const int cap = store.get(keys::FrameCap);
    // 30 lights entry 0 and 60 entry 1; any other stored cap lights neither.
    showOnly(frameCaps, cap == 30 ? 0 : (cap == 60 ? 1 : -1));
    showOnly(traffic, store.get(keys::Traffic));

    // The level on display governs while the panel is open, so the player sees each step of
    // the arrows at once.
    showOnly(GFX, -1);
    if (tempValueofGraphics >= 0 && tempValueofGraphics <= 2) {
        showOnly(GFX, tempValueofGraphics);
        applyGraphics(tempValueofGraphics);
    }
}

void GameSettingsManager::SetGfxRight() {
    tempValueofGraphics += 1;
    // From level 2 the step gives 3, which wraps to 0.
    if (tempValueofGraphics >= 3) tempValueofGraphics = 0;
    applyGraphics(tempValueofGraphics);
    engine().store().set(keys::Graphics, tempValueofGraphics);
}

void GameSettingsManager::SetGfxLeft() {
    tempValueofGraphics -= 1;
    // From level 0 the step gives -1, which wraps to 2.
    if (tempValueofGraphics < 0) tempValueofGraphics = 2;
    applyGraphics(tempValueofGraphics);
    engine().store().set(keys::Graphics, tempValueofGraphics);
}

void GameSettingsManager::SetSound(int _index) {
    if (_index == 0 || _index == 1) switchSource(soundAudioSource, "soundAudioSource", _index == 0);
    engine().store().set(keys::Sound, _index);
}

void GameSettingsManager::SetMusic(int _index) {
    if (_index == 0 || _index == 1) switchSource(musicAudioSource, "musicAudioSource", _index == 0);
    engine().store().set(keys::Music, _index);
}

void GameSettingsManager::SetControls(int _index) {
    if (_index >= 0 && _index <= 2) engine::DrivingControls::setTypeIndex(_index);
    engine().store().set(keys::Controls, _index);
}

void GameSettingsManager::SetRenderScale(float percent) {
    // Rounded before clamping: 72.6 is stored as 73 and 49.2 as 50, so the value stays in the
    // range applyDisplaySettings() accepts.
    const int scale = std::clamp(static_cast<int>(std::lround(percent)), 50, 100);
    engine().store().set(keys::RenderScale, scale);
    applyDisplaySettings(engine());
}

void GameSettingsManager::SetFrameCap(int option) {
    if (option != 0 && option != 1) return;
    engine().store().set(keys::FrameCap, option == 0 ? 30 : 60);
    applyDisplaySettings(engine());
}
void GameSettingsManager::SetTraffic(int _index) { engine().store().set(keys::Traffic, _index); }

// Only the store and the level on display change here; the engine follows at the next
// CheckSettings().
void GameSettingsManager::CancelSettings() {
    engine::Store& store = engine().store();
    store.set(keys::Traffic, trafficValue);
    store.set(keys::Graphics, gfxValue);
    store.set(keys::Controls, controlsValue);
    store.set(keys::Sound, soundsValue);
    store.set(keys::Music, musicValue);
    store.set(keys::RenderScale, renderScaleValue);
    store.set(keys::FrameCap, frameCapValue);
    // The level on display is the one applied, so it goes back with the stored one.
    tempValueofGraphics = gfxValue;
    renderScaleValue = store.get(keys::RenderScale);
    frameCapValue = store.get(keys::FrameCap);
}

void GameSettingsManager::applyGraphics(int level) { engine().quality().setLevel(level); }

// `source` must be one of the two members themselves, not a copy: its address picks the reported
// flag, so a missing music source is still reported after a missing sound source.
void GameSettingsManager::switchSource(engine::Ref<engine::AudioSource>& source, const char* what, bool on) {
    engine::AudioSource* s = source.get();
    if (!s) {
        // Checked every frame: say it once.
        bool& reported = (&source == &soundAudioSource) ? reportedSound_ : reportedMusic_;
        if (!reported) reportMissing(what);
        reported = true;
        return;
    }
    // The whole scene object goes on or off, not only the audio source on it.
    s->object().setActive(on);
}
