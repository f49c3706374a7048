#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/single_instance.h"

namespace engine {
class AudioSource;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

// The settings panel: graphics level, control type, sound, music, traffic, render scale and frame
// cap. Each button writes its key at once; while the panel is active the stored choices are
// re-applied every frame.
class GameSettingsManager : public engine::Behaviour, public engine::SingleInstance<GameSettingsManager> {
public:
    std::vector<engine::Ref<engine::SceneObject>> controls;  // entry = "Controls" value
    std::vector<engine::Ref<engine::SceneObject>> music;     // 0 on, 1 off
    std::vector<engine::Ref<engine::SceneObject>> sounds;    // 0 on, 1 off
    std::vector<engine::Ref<engine::SceneObject>> GFX;       // graphics level 0..2
    std::vector<engine::Ref<engine::SceneObject>> traffic;   // entry = "Traffic" value (off, light, normal)
    engine::Ref<engine::AudioSource> soundAudioSource;
    engine::Ref<engine::AudioSource> musicAudioSource;
    engine::Ref<engine::Slider> renderScaleSlider;  // per cent, 50..100
    engine::Ref<engine::Text> renderScaleText;
    std::vector<engine::Ref<engine::SceneObject>> frameCaps;  // 0: 30, 1: 60 frames a second

    void awake() override;
    void start() override;
    void update() override;

    // Steps the graphics level up (wrapping) and stores it; the panel's right arrow calls it.
    void SetGfxRight();
    // Steps the graphics level down (wrapping) and stores it; the panel's left arrow calls it.
    void SetGfxLeft();
    // Stores "Sound" (0 on, 1 off) and switches the sound source; the SOUND row calls it.
    void SetSound(int _index);
    // Stores "Music" (0 on, 1 off) and switches the music source; the MUSIC row calls it.
    void SetMusic(int _index);
    // Stores "Controls" and switches the driving controls; the CONTROLS row calls it.
    void SetControls(int _index);
    // Stores "RenderScale" from the DISPLAY slider, rounded to whole per cent, and applies it.
    void SetRenderScale(float percent);
    // Stores "FrameCap" from the DISPLAY row's buttons (0: 30 frames a second, 1: 60) and applies it.
    void SetFrameCap(int option);
    // Stores the traffic of the driving scene (0 off, 1 light, 2 normal); the TRAFFIC row calls it.
    void SetTraffic(int _index);
    // Puts back the values stored when the panel opened; its Cancel button calls it.
    void CancelSettings();
    // Shows the stored choices on the panel's rows; update() calls it while the panel is open.
    void CheckSettings();

    int graphicsOnDisplay() const { return tempValueofGraphics; }

private:
    void applyGraphics(int level);
    void switchSource(engine::Ref<engine::AudioSource>& source, const char* what, bool on);

    int gfxValue = 0;
    int controlsValue = 0;
    int soundsValue = 0;
    int musicValue = 0;
    int trafficValue = 2;
    int tempValueofGraphics = 0;
    int renderScaleValue = 100;
    int frameCapValue = 60;
    bool reportedSound_ = false;
    bool reportedMusic_ = false;
};
