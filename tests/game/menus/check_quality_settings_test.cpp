/*
 * Checks how stored graphics, sound and music keys shape a driving scene as it opens. The fixture
 * builds a small scene with a light, two source objects and the component that acts on them; the
 * test stores three keys, opens the scene and looks at the result.
 */
#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "game/menus/check_quality_settings_on_game_play.h"
#include "game/shell/keys.h"
#include "tests/support/screen_fixture.h"

namespace {

struct DrivingSettings : testsupport::ScreenFixture {
    engine::Light* light = nullptr;
    engine::SceneObject* sound = nullptr;
    engine::SceneObject* music = nullptr;

    // The builder refills the three pointers whenever the scene is made. They point into that
    // scene, so use them only after drive() and until the next one.
    void drive() {
        engine.scenes().registerScene("Drive Test", 8, [this](engine::Scene& s) {
            light = &s.create("Sun").add<engine::Light>();
            light->shadows = engine::LightShadows::Hard;  // as authored
            sound = &s.create("Sound");
            music = &s.create("Music");
            auto& check = s.create("Settings").add<CheckQualitySettingsOnGamePlay>();
            check.directionalLight = light;
            check.soundSource = sound;
            check.musicSource = music;
        });
        open("Drive Test");
    }
};

TEST_F(DrivingSettings, GraphicsChoosesTheShadowsAndTheSourcesFollowTheirKeys) {
    struct Case {
        int graphics, sound, music;
        engine::LightShadows shadows;
        bool soundOn, musicOn;
    };
    // For sound and music 0 means on, and both 1 and 3 switch the source off. Graphics 7 lies
    // beyond the levels and still ends with hard shadows.
    const Case cases[] = {
        {0, 0, 0, engine::LightShadows::Soft, true, true},
        {1, 1, 0, engine::LightShadows::None, false, true},
        {2, 0, 1, engine::LightShadows::Hard, true, false},
        {7, 3, 3, engine::LightShadows::Hard, false, false},
    };
    for (const Case& c : cases) {
        store.set(keys::Graphics, c.graphics);
        store.set(keys::Sound, c.sound);
        store.set(keys::Music, c.music);
        drive();
        EXPECT_EQ(light->shadows, c.shadows) << c.graphics;
        EXPECT_EQ(sound->activeSelf(), c.soundOn) << c.sound;
        EXPECT_EQ(music->activeSelf(), c.musicOn) << c.music;
        // The shared instance must follow the component of the newest scene, not one from an
        // earlier pass.
        EXPECT_EQ(CheckQualitySettingsOnGamePlay::instance.get(),
                  at("Settings").get<CheckQualitySettingsOnGamePlay>());
    }
}

}  // namespace
