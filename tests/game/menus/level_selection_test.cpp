/*
 * Drives the level list as a player would, by clicking buttons found by their path and letting
 * time pass, then reads the stored keys, the active objects and the scene name. What is unlocked
 * comes from the store, so tests set the keys before they open the scene. Choosing a level saves
 * it at once but starts the drive only after a delay, and pages slide in over time, so the waits
 * between steps are part of what is checked. Some tests call the screen's methods directly, where
 * a click is impossible or not the point.
 */
#include "game/menus/level_selection.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/effects/bubble_fast.h"
#include "game/effects/typing.h"
#include "game/menus/temporary.h"
#include "game/shell/keys.h"
#include "tests/support/screen_fixture.h"

namespace {

struct LevelList : testsupport::ScreenFixture {
    // The instance belongs to the open scene, so call this after open() and fetch it anew after
    // opening again.
    LevelSelection& screen() { return *LevelSelection::instance.get(); }
    std::string button(int level) {
        // Five levels to a page, both counted from 1: level 5 gives 4 / 5 + 1 = page 1, level 6
        // gives 5 / 5 + 1 = page 2.
        const int page = (level - 1) / 5 + 1;
        return "Canvas/Levels/Page" + std::to_string(page) + "/Level" + std::to_string(level);
    }
    bool locked(int level) { return active(button(level) + "/Lock"); }
    bool pulsing(int level) { return at(button(level)).get<BubbleFast>()->enabled(); }
    // Counts the buttons that accept a click, over all 20 levels, so a wrongly open level anywhere
    // in the list changes the result.
    int playable() {
        int n = 0;
        for (int level = 1; level <= 20; ++level) n += interactable(button(level)) ? 1 : 0;
        return n;
    }
};

TEST_F(LevelList, FirstVisitUnlocksLevelOne) {
    open("Level Selection");
    EXPECT_EQ(key(keys::UnlockedLevel), 1);
    EXPECT_EQ(playable(), 1);
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(locked(2));
    EXPECT_TRUE(active(button(1) + "/Number"));
    EXPECT_TRUE(active(button(1) + "/Caption"));
    EXPECT_FALSE(active(button(2) + "/Number")) << "it would show through the dimmed padlock";
    EXPECT_FALSE(active(button(2) + "/Caption"));
    EXPECT_TRUE(pulsing(1));
    EXPECT_EQ(screen().levelNumber, 1);
    EXPECT_EQ(text("Canvas/Levels/Cash/Amount"), "0xp");
}

TEST_F(LevelList, UnlockedLevelsArePlayableAndTheNewestPulses) {
    struct Case {
        int stored, playable, pulse;
    };
    // The stored 21 lies one past the last level: all 20 are playable, the pulse stays on level
    // 20, and the stored value is not cut back.
    for (const Case c : {Case{5, 5, 5}, Case{20, 20, 20}, Case{21, 20, 20}}) {
        store.set(keys::UnlockedLevel, c.stored);
        open("Level Selection");
        EXPECT_EQ(playable(), c.playable) << c.stored;
        EXPECT_FALSE(locked(c.playable)) << c.stored;
        // With 20 playable there is no level 21 to look up; its path would point to a fifth page.
        if (c.playable < 20) {
            EXPECT_TRUE(locked(c.playable + 1)) << c.stored;
        }
        EXPECT_TRUE(pulsing(c.pulse)) << c.stored;
        EXPECT_EQ(key(keys::UnlockedLevel), c.stored) << "the list only reads it";
        EXPECT_EQ(engine.log().count("missing"), 0u) << c.stored;
    }
}

TEST_F(LevelList, ChosenLevelTypesItsObjectiveAndLoadsTheDriveTwoSecondsLater) {
    store.set(keys::UnlockedLevel, 5);
    open("Level Selection");
    engine.time().timeScale = 0.001f;  // a real-time delay: the time scale does not matter
    seconds(1.6);                      // the first page has slid in
    ASSERT_TRUE(click(button(3)));
    EXPECT_EQ(key(keys::Level), 3);
    EXPECT_FALSE(pulsing(3));
    seconds(1.0);
    // A second choice while the first waits is ignored.
    ASSERT_TRUE(click(button(2)));
    EXPECT_EQ(key(keys::Level), 3);
    EXPECT_FALSE(active("Canvas/LoadingDrive"));
    engine.time().timeScale = 1.f;
    // The targets are indexed from 0, so level 3 has entry 2.
    EXPECT_EQ(screen().objectiveText.get()->message, screen().perLevelTargets[2]);
    EXPECT_NE(screen().perLevelTargets[2].find("100xp"), std::string::npos);
    // Now 2.05 s of real time since the choice. Counted in scaled time it would be 1.0 * 0.001 +
    // 1.05 = 1.051 s, and the loading panel would not be up yet.
    seconds(1.05);
    EXPECT_TRUE(active("Canvas/LoadingDrive"));
    seconds(0.3);
    EXPECT_EQ(sceneName(), "Game Play");
}

TEST_F(LevelList, LockedLevelOnlyStopsItsPulse) {
    store.set(keys::UnlockedLevel, 5);
    store.set(keys::Level, 4);
    open("Level Selection");
    // Called directly, since the button of a locked level takes no clicks. The number is
    // remembered in levelNumber, but the saved level stays 4.
    screen().LoadLevel(7);
    EXPECT_EQ(key(keys::Level), 4);
    EXPECT_EQ(screen().levelNumber, 7);
    // Longer than the two-second delay of a real choice, so a drive started by mistake would show
    // here.
    seconds(2.5);
    EXPECT_EQ(sceneName(), "Level Selection");
    EXPECT_FALSE(screen().levelChosen());
}

TEST_F(LevelList, ArrowsPageThroughFourPages) {
    open("Level Selection");
    const std::string left = "Canvas/Levels/LeftArrow", right = "Canvas/Levels/RightArrow";
    EXPECT_FALSE(interactable(left));
    // The clicks follow one another without waiting, so the page number and the arrows must change
    // at once, ahead of the slides.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(click(right)) << i;
    // page() counts from 0 while the object names count from 1: page 3 is Page4.
    EXPECT_EQ(screen().page(), 3);
    EXPECT_FALSE(interactable(right));
    EXPECT_TRUE(interactable(left));
    seconds(1.0);
    EXPECT_NEAR(at("Canvas/Levels/Page4").transform().localPosition().x, 0.f, 1.f);
    // A page that has been passed rests 2000 units to the left of the centre.
    EXPECT_NEAR(at("Canvas/Levels/Page3").transform().localPosition().x, -2000.f, 1.f);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(click(left)) << i;
    EXPECT_EQ(screen().page(), 0);
    EXPECT_FALSE(interactable(left));
    EXPECT_TRUE(interactable(right));
}

TEST_F(LevelList, EveryPageRestsCentredBetweenTheArrows) {
    open("Level Selection");
    seconds(2.0);  // page 1 has slid in
    auto rect = [&](const std::string& path) {
        return ui.screenRect(*at(path).get<engine::RectTransform>());
    };
    const engine::Rect left = rect("Canvas/Levels/LeftArrow"), right = rect("Canvas/Levels/RightArrow");
    const float screenCentre = rect("Canvas").center().x;
    for (int page = 1; page <= 4; ++page) {
        const engine::Rect p = rect("Canvas/Levels/Page" + std::to_string(page));
        EXPECT_NEAR(p.center().x, screenCentre, 1.f) << page;
        EXPECT_GT(p.min.x - left.max.x, 20.f) << page;
        EXPECT_GT(right.min.x - p.max.x, 20.f) << page;
        // On the last page the right arrow is off and the click may fail; on pages 1 to 3 it has
        // to work, or the next turn would measure the wrong page.
        ASSERT_TRUE(click("Canvas/Levels/RightArrow") || page == 4) << page;
        seconds(1.0);
    }
}

TEST_F(LevelList, AnArrowPressedWhileThePageStillComesInTakesOver) {
    open("Level Selection");
    seconds(0.7);  // page 1 is on its way in, 1.5 s long
    ASSERT_TRUE(click("Canvas/Levels/RightArrow"));
    // The first slide had 0.8 s left to run. Waiting 2 s shows that it was dropped: had it gone
    // on, it would have pulled page 1 back to the centre.
    seconds(2.0);
    EXPECT_NEAR(at("Canvas/Levels/Page1").transform().localPosition().x, -2000.f, 1.f);
    EXPECT_NEAR(at("Canvas/Levels/Page2").transform().localPosition().x, 0.f, 1.f);
}

TEST_F(LevelList, BackKeyClosesTheFreeCashOfferFirstThenGoesBack) {
    open("Level Selection");
    ASSERT_TRUE(click("Canvas/Levels/FreeCashButton"));
    EXPECT_TRUE(screen().freeCashOpen());
    back();
    EXPECT_FALSE(active("Canvas/FreeCashPanel"));
    // The first press is used up by the offer, so leaving the screen must not have begun.
    EXPECT_FALSE(active("Canvas/LoadingBack"));
    back();
    EXPECT_TRUE(active("Canvas/LoadingBack"));
    seconds(0.3);
    EXPECT_EQ(sceneName(), "Vehicle Selection");
}

TEST_F(LevelList, FreeCashVideoNeedsTheInternet) {
    open("Level Selection");
    screen().OnFreeCash();
    platform.setInternetReachable(false);
    ASSERT_TRUE(click("Canvas/FreeCashPanel/Card/WatchButton"));
    EXPECT_EQ(platform.toasts(), std::vector<std::string>{"No Internet Connection"});
    // The offer stays open with nothing stored, so the same button can be tried again once the
    // connection is back.
    EXPECT_TRUE(active("Canvas/FreeCashPanel"));
    EXPECT_EQ(key(keys::FreeCash), 0);
    platform.setInternetReachable(true);
    ASSERT_TRUE(click("Canvas/FreeCashPanel/Card/WatchButton"));
    EXPECT_EQ(key(keys::FreeCash), 1);
    EXPECT_FALSE(active("Canvas/FreeCashPanel"));
}

TEST_F(LevelList, SoundSettingMutesTheListener) {
    // The stored value is inverted: 1 means muted and 0 means full volume. The scene is opened
    // again after the change so that the setting is applied anew.
    store.set(keys::Sound, 1);
    open("Level Selection");
    EXPECT_FLOAT_EQ(audio.volume(), 0.f);
    store.set(keys::Sound, 0);
    open("Level Selection");
    EXPECT_FLOAT_EQ(audio.volume(), 1.f);
}

TEST_F(LevelList, TemporaryFollowsTheLevelLastOffered) {
    store.set(keys::UnlockedLevel, 5);
    open("Level Selection");
    auto& six = at(button(6));
    auto& temporary = *six.get<Temporary>();
    // Level 6 is locked in the store, yet its button follows levelNumber here: off at 6, on at 5,
    // and off again on hiding.
    screen().levelNumber = 6;
    temporary.OnShow();
    EXPECT_FALSE(six.get<engine::Button>()->interactable);
    screen().levelNumber = 5;
    temporary.OnShow();
    EXPECT_TRUE(six.get<engine::Button>()->interactable);
    temporary.OnHide();
    EXPECT_FALSE(six.get<engine::Button>()->interactable);
}

}  // namespace
