/*
 * Checks the splash screen's wait, the music object that outlives it and the stored choices
 * applied at launch. The wait runs on real time, after which the vehicle selection loads in the
 * background. The music moves on in the persistent scene, where its volume follows the kind of
 * scene that is open.
 */
#include "game/shell/splash.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "game/menus/audio_controller.h"
#include "game/shell/keys.h"
#include "tests/support/screen_fixture.h"

namespace {

struct SplashScreen : testsupport::ScreenFixture {};

TEST_F(SplashScreen, WaitsTwoSecondsOfRealTimeEvenWhenTheGameIsStopped) {
    // A time scale of 0 stops game time, so a wait counted in game time would never end.
    engine.time().timeScale = 0.f;
    open("Splash");
    seconds(1.9);
    EXPECT_EQ(sceneName(), "Splash");
    seconds(0.35);  // 2 s, then the background load's frames
    EXPECT_EQ(sceneName(), "Vehicle Selection");
}

TEST_F(SplashScreen, MusicObjectSurvivesAndPlaysQuieterWhileDriving) {
    open("Splash");
    auto* music = at("Music").get<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    seconds(2.5);
    ASSERT_EQ(sceneName(), "Vehicle Selection");
    // Compares addresses: it must be the very object from the splash scene, not a second one
    // created later.
    ASSERT_EQ(engine.scenes().persistent().find("Music"), &music->object());
    EXPECT_FLOAT_EQ(music->volume(), AudioController::kMenuVolume);

    engine.scenes().loadScene("Game Play");
    frames(2);
    EXPECT_FLOAT_EQ(music->volume(), AudioController::kDrivingVolume);
    engine.scenes().loadScene("Game Over");
    frames(2);
    EXPECT_FLOAT_EQ(music->volume(), AudioController::kMenuVolume);
}

TEST_F(SplashScreen, StoredChoicesApplyFromLaunch) {
    store.set(keys::Music, 1);
    store.set(keys::Graphics, 2);
    open("Splash");
    // Graphics quality is checked before any time passes, so it has to be set as the splash opens.
    EXPECT_EQ(engine.quality().level(), 2);
    seconds(2.5);
    ASSERT_EQ(sceneName(), "Vehicle Selection");
    // Switched off, yet still kept for the settings panel to switch on again.
    engine::SceneObject* music = engine.scenes().persistent().find("Music");
    ASSERT_NE(music, nullptr);
    // For music a stored 1 means off. The object is inactive rather than destroyed, so the lookup
    // above still finds it.
    EXPECT_FALSE(music->activeSelf());
}

}  // namespace
