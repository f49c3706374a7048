/*
 * Presses the menu scripts' operations in running scenes and checks that each one asks for an ad
 * under its own placement name and then goes on to its scene. A press is observed through three
 * things: the placement's counter, the number of ads shown and the name of the active scene. In
 * the table test all rows share one engine, so the counters and the active scene carry over from
 * row to row. The last test leaves the ad layer out and expects the scene change all the same.
 */
#include <gtest/gtest.h>

#include "ads_fixture.h"
#include "engine/core/scene_object.h"
#include "game/ads/game_over_script.h"
#include "game/ads/main_menu_scripts.h"
#include "game/ads/pause_menu_script.h"
#include "game/scenes/scene_list.h"
#include "game/shell/keys.h"

namespace {

struct PlacementScenesTest : AdsFixture {
    void open(const char* scene) {
        scenes::registerAll(engine.scenes());
        // An empty scene fills in for Game Over when registerAll brought none, so the rows that
        // end there have something to load.
        if (!engine.scenes().hasScene("Game Over"))
            engine.scenes().registerScene("Game Over", 4, [](engine::Scene&) {});
        engine.scenes().loadScene(scene);
        frames(2);
    }
    // Runs frames until the named scene is active (a background load takes a few).
    bool reaches(const std::string& scene) {
        // The name is checked before a frame is run, so a scene that is already active counts as
        // reached at once, without a frame passing.
        for (int i = 0; i < 60; ++i) {
            if (engine.scenes().active().name() == scene) return true;
            frames(1);
        }
        return false;
    }
};

TEST_F(PlacementScenesTest, EveryOperationAsksItsPlacementThenLoadsItsScene) {
    struct Case {
        const char* from;
        const char* operation;
        // The script is looked up in the scene passed at press time, because the loads between
        // rows replace the active scene.
        std::function<void(engine::Scene&)> press;
        const char* placement;
        const char* next;  // nullptr: stays
    } cases[] = {
        {"Main Menu", "MainMenuPlay",
         [](engine::Scene& s) { s.findBehaviour<MainMenuScripts>()->MainMenuPlay(); }, "MainMenu_Ads",
         "Pause"},
        {"Pause", "PauseMenuPlay",
         [](engine::Scene& s) { s.findBehaviour<PauseMenuScript>()->PauseMenuPlay(); }, "PauseMenuAds",
         nullptr},
        {"Pause", "PauseMenu_HomePlay",
         [](engine::Scene& s) { s.findBehaviour<PauseMenuScript>()->PauseMenu_HomePlay(); }, "Pause_HomeAds",
         "Main Menu"},
        {"Pause", "PauseMenu_RestartPlay",
         [](engine::Scene& s) { s.findBehaviour<PauseMenuScript>()->PauseMenu_RestartPlay(); },
         "Pause_RestartAds", "Pause"},
        {"Pause", "Next_Scene", [](engine::Scene& s) { s.findBehaviour<PauseMenuScript>()->Next_Scene(); },
         "Pause_RestartAds", "Game Over"},
        {"Pause", "GOHome", [](engine::Scene& s) { s.findBehaviour<GameOverScript>()->GOHome(); },
         "GameOver_HomeAds", "Main Menu"},
        {"Pause", "GO_NextPlay", [](engine::Scene& s) { s.findBehaviour<GameOverScript>()->GO_NextPlay(); },
         "GameOver_NextAds", "Main Menu"},
        {"Pause", "GO_RestartPlay",
         [](engine::Scene& s) { s.findBehaviour<GameOverScript>()->GO_RestartPlay(); }, "GameOver_RestartAds",
         "Game Over"},
    };
    open("Main Menu");
    for (const auto& c : cases) {
        // A row loads its start scene only if the row before ended elsewhere: Next_Scene ends in
        // Game Over, so the GOHome row loads Pause first, while the second row simply goes on in
        // Pause.
        if (engine.scenes().active().name() != c.from) {
            engine.scenes().loadScene(c.from);
            frames(2);
        }
        // Rows can share a placement, so the count is compared with its value before the press.
        // Pause_RestartAds goes up once for PauseMenu_RestartPlay and again for Next_Scene; a
        // count of 2 would wrap to 0.
        const int before = ads().counterOf(c.placement);
        const std::size_t shownBefore = shown();
        c.press(engine.scenes().active());
        EXPECT_EQ(ads().counterOf(c.placement), (before + 1) % 3) << c.operation;
        EXPECT_EQ(shown(), shownBefore + 1) << c.operation;
        finishAd();
        if (c.next) {
            // Without this frame reaches() would be satisfied by the scene that is about to be
            // replaced.
            if (std::string(c.next) == c.from) frames(1);  // a reload of the same scene
            EXPECT_TRUE(reaches(c.next)) << c.operation;
        } else {
            // Staying can only be shown by waiting: twenty frames give an unwanted load time to
            // appear.
            frames(20);
            EXPECT_EQ(engine.scenes().active().name(), c.from) << c.operation;
        }
    }
}

TEST_F(PlacementScenesTest, NumberKeysStandInForTheButtons) {
    open("Main Menu");
    EXPECT_TRUE(engine.log().contains("Main Menu: [1] MainMenuPlay"));
    engine.input().injectKeyDown(engine::Key::Num1);
    frames(1);
    EXPECT_EQ(ads().counterOf("MainMenu_Ads"), 1);
    EXPECT_TRUE(reaches("Pause"));
    // Key 1 is released first, so that key 3 is the only one held when the Pause scene reads the
    // keyboard.
    engine.input().injectKeyUp(engine::Key::Num1);
    engine.input().injectKeyDown(engine::Key::Num3);
    frames(1);
    EXPECT_EQ(ads().counterOf("Pause_RestartAds"), 1);
    EXPECT_EQ(store.get(keys::IsFreeCash), "No");
}

TEST_F(PlacementScenesTest, WithoutTheAdLayerTheSceneStillLoads) {
    // The scene carries the menu script and no ads manager, and open() is not used, so Pause has
    // to be registered by hand as the target of the load.
    engine.scenes().registerScene("Bare", 0,
                                  [](engine::Scene& s) { s.create("Menu").add<MainMenuScripts>(); });
    engine.scenes().registerScene("Pause", 1, [](engine::Scene&) {});
    engine.scenes().loadScene("Bare");
    frames(2);
    ASSERT_FALSE(AdsLoader::instance);
    engine.scenes().active().findBehaviour<MainMenuScripts>()->MainMenuPlay();
    EXPECT_TRUE(engine.log().contains("Menu: missing AdsLoader, step skipped"));
    EXPECT_TRUE(reaches("Pause"));
}

}  // namespace
