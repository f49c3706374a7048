#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class AudioSource;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

// The settings panel: graphics level, control type, sound, music, render scale and frame cap.
// Each button writes its key at once; while the panel is active the stored choices are
// re-applied every frame.
class GameSettingsManager : public engine::Behaviour {
public:
    static engine::Ref<GameSettingsManager> instance;

    std::vector<engine::Ref<engine::SceneObject>> controls;  // entry = "Controls" value
    std::vector<engine::Ref<engine::SceneObject>> music;     // 0 on, 1 off
    std::vector<engine::Ref<engine::SceneObject>> sounds;    // 0 on, 1 off
    std::vector<engine::Ref<engine::SceneObject>> GFX;       // graphics level 0..2
    engine::Ref<engine::AudioSource> soundAudioSource;
    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<engine::Slider> renderScaleSlider;  // per cent, 50..100
    engine::Ref<engine::Text> renderScaleText;
    std::vector<engine::Ref<engine::SceneObject>> frameCaps;  // 0: 30, 1: 60 frames a second

    void awake() override;
    void start() override;
    void update() override;

    void SetGfxRight();
    void SetGfxLeft();
    void SetSound(int _index);
    void SetMusic(int _index);
    void SetControls(int _index);
    // From the slider: rounded to whole per cent, stored and applied.
    void SetRenderScale(float percent);
    // 0: 30 frames a second, 1: 60.
    void SetFrameCap(int option);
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
    int tempValueofGraphics = 0;
    int renderScaleValue = 100;
    int frameCapValue = 60;
    bool reportedSound_ = false;
    bool reportedMusic_ = false;
};
