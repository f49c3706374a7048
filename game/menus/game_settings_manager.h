#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

// The settings panel: graphics level, control type, sound, music and weather effects. Each button writes its
// key at once; while the panel is active the stored choices are re-applied every frame.
class GameSettingsManager : public engine::Behaviour {
public:
    static engine::Ref<GameSettingsManager> instance;

    std::vector<engine::Ref<engine::SceneObject>> controls;  // entry = "Controls" value
    std::vector<engine::Ref<engine::SceneObject>> music;     // 0 on, 1 off
    std::vector<engine::Ref<engine::SceneObject>> sounds;    // 0 on, 1 off
    std::vector<engine::Ref<engine::SceneObject>> GFX;       // graphics level 0..2
    std::vector<engine::Ref<engine::SceneObject>> weather;   // 0 rain shown, 1 spared
    engine::Ref<engine::AudioSource> soundAudioSource;
    engine::Ref<engine::AudioSource> musicAudioSource;

    void awake() override;
    void start() override;
    void update() override;

    void SetGfxRight();
    void SetGfxLeft();
    void SetSound(int _index);
    void SetMusic(int _index);
    void SetControls(int _index);
    void SetWeather(int _index);
    void CancelSettings();
    void CheckSettings();

    int graphicsOnDisplay() const { return tempValueofGraphics; }

private:
    void applyGraphics(int level);
    void switchSource(engine::Ref<engine::AudioSource>& source, const char* what, bool on);

    int gfxValue = 0;
    int controlsValue = 0;
    int soundsValue = 0;
    int musicValue = 0;
    int weatherValue = 0;
    int tempValueofGraphics = 0;
    bool reportedSound_ = false;
    bool reportedMusic_ = false;
};
