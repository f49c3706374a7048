/*
 * Drives the main menu script in a small scene made only of the objects it needs: an exit panel, a
 * loading object and the menu itself. The tests send back keys or call the button handlers, then
 * read the result from the fake platform, the audio volume and the scene name.
 */
#include "game/shell/main_menu_script.h"

#include <gtest/gtest.h>

#include "game/shell/keys.h"
#include "tests/support/screen_fixture.h"

namespace {

struct MainMenu : testsupport::ScreenFixture {
    MainMenuScript* menu = nullptr;
    engine::SceneObject* exitPanel = nullptr;

    // Every call registers and opens the scene again, so menu and exitPanel are replaced and
    // always point into the latest one. Both are null until the first call.
    void build() {
        engine.scenes().registerScene("Menu Test", 9, [this](engine::Scene& s) {
            auto& panel = s.create("ExitPanel");
            panel.setActive(false);
            auto& loading = s.create("Loading");
            loading.setActive(false);
            menu = &s.create("Menu").add<MainMenuScript>();
            menu->exitPanel = &panel;
            menu->loading = &loading;
            exitPanel = &panel;
        });
        open("Menu Test");
    }
};

TEST_F(MainMenu, BackKeyOpensAndClosesTheExitDialogButNeverQuits) {
    build();
    back();
    EXPECT_TRUE(exitPanel->activeSelf());
    EXPECT_TRUE(menu->exitOpen());
    back();
    EXPECT_FALSE(exitPanel->activeSelf());
    EXPECT_FALSE(menu->exitOpen());
    EXPECT_EQ(platform.quits(), 0);
    // The dialog was closed by the second back key, so it is opened again before the answer; only
    // YesExit quits.
    menu->ExitButton();
    menu->YesExit();
    EXPECT_EQ(platform.quits(), 1);
}

TEST_F(MainMenu, SoundSettingSetsTheListenerAndPlayLoadsTheGarage) {
    struct Case {
        int sound;
        float before, after;
    };
    // The stored sound value is inverted: 0 is full volume and 1 is silence. A value such as 7
    // leaves the volume alone, which shows because 0.3 differs from both results.
    for (const Case c : {Case{0, 0.3f, 1.f}, Case{1, 0.3f, 0.f}, Case{7, 0.3f, 0.3f}}) {
        store.set(keys::Sound, c.sound);
        audio.setVolume(c.before);
        build();
        EXPECT_FLOAT_EQ(audio.volume(), c.after) << "Sound " << c.sound;
        EXPECT_EQ(platform.sleepTimeout(), engine::Platform::kNeverSleep);
    }
    menu->PlayFunction();
    // Must be read before time moves on, as the menu's scene is then replaced by the garage.
    EXPECT_TRUE(menu->loading.get()->activeSelf());
    seconds(0.3);
    EXPECT_EQ(sceneName(), "Vehicle Selection");
}

}  // namespace
