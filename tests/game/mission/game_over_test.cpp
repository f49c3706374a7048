#include "game/mission/game_over.h"

#include <gtest/gtest.h>

#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/effects/bubble_fast.h"
#include "game/shell/keys.h"
#include "tests/support/screen_fixture.h"

namespace {

struct ResultScreen : testsupport::ScreenFixture {
    static constexpr const char* kCard = "Canvas/Result/Card";
    std::string card(const char* child) { return std::string(kCard) + "/" + child; }
    bool pulsing(const char* button) { return at(card(button)).get<BubbleFast>()->enabled(); }
    void mission(const char* outcome, int level, int unlocked, int earning, int total, int time = 37) {
        store.set(keys::GameOver, outcome);
        store.set(keys::Level, level);
        store.set(keys::UnlockedLevel, unlocked);
        store.set(keys::Earning, earning);
        store.set(keys::TotalEarning, total);
        store.set(keys::Time, time);
    }
};

TEST_F(ResultScreen, OutcomeDecidesPanelUnlockAndButtons) {
    struct Case {
        const char* outcome;
        int level, unlocked, earning;
        int unlockedAfter;
        const char* panel;  // nullptr: none
        bool nextPlayable, nextPulse, restartPulse, rating;
    };
    const Case cases[] = {
        {"LevelComplete", 3, 3, 650, 4, "LevelComplete", true, true, false, true},
        {"LevelComplete", 3, 7, 650, 7, "LevelComplete", true, true, false, true},   // a replay unlocks nothing
        {"LevelComplete", 19, 19, 500, 20, "LevelComplete", true, true, false, true},
        {"LevelComplete", 20, 20, 500, 21, "LevelComplete", false, false, false, true},  // the last level
        {"TimeUp", 5, 5, 0, 5, "TimeUp", true, false, true, false},
        {"Crash", 5, 5, 0, 5, "Crash", true, false, true, false},
        {"levelcomplete", 5, 5, 0, 5, nullptr, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + " level " + std::to_string(c.level));
        mission(c.outcome, c.level, c.unlocked, c.earning, 1000);
        open("Game Over");
        EXPECT_EQ(key(keys::UnlockedLevel), c.unlockedAfter);
        EXPECT_EQ(key(keys::TotalEarning), 1000 + c.earning);
        for (const char* panel : {"LevelComplete", "TimeUp", "Crash"})
            EXPECT_EQ(active(card(panel)), c.panel && std::string(c.panel) == panel) << panel;
        EXPECT_EQ(interactable(card("NextButton")), c.nextPlayable);
        EXPECT_EQ(pulsing("NextButton"), c.nextPulse);
        EXPECT_EQ(pulsing("RestartButton"), c.restartPulse);
        EXPECT_EQ(active("Canvas/Result/RateUsPanel"), c.rating);
        EXPECT_EQ(text(card("Stats/Earned")), std::to_string(c.earning) + "xp");
        EXPECT_EQ(text(card("Stats/Time")), "37sec");
    }
}

TEST_F(ResultScreen, AFailureSaysWhyOnACentredCard) {
    struct Case {
        const char* outcome;
        const char* reason;
        const char* panel;
        const char* title;
        const char* line;
    };
    const Case cases[] = {
        {"Crash", "Water", "Crash", "SPLASH!", "The bus went into the water."},
        {"Crash", "PassengerHit", "Crash", "CRASHED!", "A passenger was hit. Drive carefully around them."},
        {"Crash", "PassengerLost", "Crash", "PASSENGERS LOST!", "Their time ran out before their stop."},
        {"Crash", "", "Crash", "MISSION FAILED", "Try the level once more."},
        {"Crash", "Meteor", "Crash", "MISSION FAILED", "Try the level once more."},
        {"TimeUp", "TimeUp", "TimeUp", "TIME UP!", "The clock ran out before the target."},
    };
    auto centreX = [&](const std::string& path) {
        return ui.screenRect(*at(path).get<engine::RectTransform>()).center().x;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + " " + c.reason);
        mission(c.outcome, 5, 5, 0, 100);
        store.set(keys::FailReason, c.reason);
        open("Game Over");
        const std::string panel = card(c.panel);
        ASSERT_TRUE(active(panel));
        EXPECT_EQ(text(panel + "/Title"), c.title);
        EXPECT_EQ(text(panel + "/Line"), c.line);
        EXPECT_NEAR(centreX(kCard), centreX("Canvas"), 1.f);
    }
    // A completed level keeps the card beside the rating prompt, clear of it.
    mission("LevelComplete", 5, 5, 300, 100);
    store.set(keys::FailReason, "");
    open("Game Over");
    const engine::Rect cardRect = ui.screenRect(*at(kCard).get<engine::RectTransform>());
    const engine::Rect rate = ui.screenRect(*at("Canvas/Result/RateUsPanel").get<engine::RectTransform>());
    EXPECT_LT(cardRect.max.x, rate.min.x);
    EXPECT_LT(cardRect.center().x, centreX("Canvas"));
}

TEST_F(ResultScreen, EarningsAreAddedOncePerVisit) {
    mission("LevelComplete", 2, 2, 300, 450);
    open("Game Over");
    EXPECT_EQ(key(keys::TotalEarning), 750);
    seconds(3.0);
    EXPECT_EQ(key(keys::TotalEarning), 750);
    EXPECT_EQ(at("Canvas/Result").get<GameOver>()->newTotal(), 750);
}

TEST_F(ResultScreen, FreshStoreShowsZeroesAndAddsNothing) {
    open("Game Over");
    EXPECT_EQ(key(keys::TotalEarning), 0);
    EXPECT_EQ(text(card("Stats/Earned")), "0xp");
    EXPECT_EQ(text(card("Stats/Time")), "0sec");
}

TEST_F(ResultScreen, ButtonsLeadHomeNextAndRestart) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case c : {Case{"HomeButton", "Vehicle Selection"}, Case{"NextButton", "Level Selection"},
                         Case{"RestartButton", "Game Play"}}) {
        mission("LevelComplete", 4, 9, 200, 0);
        open("Game Over");
        ASSERT_TRUE(click(card(c.button))) << c.button;
        EXPECT_TRUE(active("Canvas/Loading"));
        seconds(0.3);
        EXPECT_EQ(sceneName(), c.scene);
    }
}

TEST_F(ResultScreen, BackKeyGoesHome) {
    mission("Crash", 4, 9, 0, 0);
    open("Game Over");
    back();
    EXPECT_TRUE(active("Canvas/Loading"));
    back();  // spent once the load is under way
    seconds(0.3);
    EXPECT_EQ(sceneName(), "Vehicle Selection");
}

TEST_F(ResultScreen, RatingOpensThisAppsStorePage) {
    mission("LevelComplete", 4, 9, 200, 0);
    open("Game Over");
    ASSERT_TRUE(click("Canvas/Result/RateUsPanel/RateButton"));
    EXPECT_EQ(platform.openedUrls(), std::vector<std::string>{"market://details?id=" + platform.appIdentifier()});
}

}  // namespace
