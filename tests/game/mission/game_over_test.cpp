/*
 * Checks the "Game Over" screen, which turns the saved outcome of a drive into a panel, an unlock
 * and a new cash total. Tests seed the store, usually through mission(), and then open the screen,
 * since opening it is what unlocks the next level and adds the earnings. They then read the store,
 * the card's texts and its buttons, or follow a button to the next scene. The cash sum is also
 * tested alone at the limits of its range, and the last test uses a store on disk to show that
 * unlock and cash are saved together.
 */
#include "game/mission/game_over.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>

#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/effects/bubble_fast.h"
#include "game/shell/cash.h"
#include "game/shell/keys.h"
#include "tests/support/screen_fixture.h"

namespace {

struct ResultScreen : testsupport::ScreenFixture {
    static constexpr const char* kCard = "Canvas/Result/Card";
    std::string card(const char* child) { return std::string(kCard) + "/" + child; }
    bool pulsing(const char* button) { return at(card(button)).get<BubbleFast>()->enabled(); }
    // Stores what a drive leaves behind and must run before open(). It does not touch FailReason,
    // so a test that depends on the reason sets it separately. The default time of 37 is the
    // "37sec" expected below.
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
    // The first four values are the seeds, and the rest is what the screen must show or store for
    // them.
    struct Case {
        const char* outcome;
        int level, unlocked, earning;
        int unlockedAfter;
        const char* panel;  // nullptr: none
        bool nextPlayable, nextPulse, restartPulse, rating;
        bool timeShown;
        const char* nextCaption;
    };
    // The last row spells the outcome in lower case: it matches no known outcome, so no panel,
    // pulse or rating prompt appears and nothing is unlocked.
    const Case cases[] = {
        {"LevelComplete", 3, 3, 650, 4, "LevelComplete", true, true, false, true, true, "NEXT \xE2\x96\xB6"},
        // a replay unlocks nothing
        {"LevelComplete", 3, 7, 650, 7, "LevelComplete", true, true, false, true, true, "NEXT \xE2\x96\xB6"},
        {"LevelComplete", 19, 19, 500, 20, "LevelComplete", true, true, false, true, true,
         "NEXT \xE2\x96\xB6"},
        // the last level
        {"LevelComplete", 20, 20, 500, 21, "LevelComplete", false, false, false, true, true,
         "NEXT \xE2\x96\xB6"},
        {"TimeUp", 5, 5, 0, 5, "TimeUp", true, false, true, false, false, "RETRY \xE2\x96\xB6"},
        {"Crash", 5, 5, 0, 5, "Crash", true, false, true, false, false, "RETRY \xE2\x96\xB6"},
        {"levelcomplete", 5, 5, 0, 5, nullptr, true, false, false, false, true, "NEXT \xE2\x96\xB6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + " level " + std::to_string(c.level));
        mission(c.outcome, c.level, c.unlocked, c.earning, 1000);
        open("Game Over");
        // Only completing the newest level unlocks another: 3 with 3 unlocked gives 4, while 3
        // with 7 unlocked stays at 7. Level 20 still raises the value, to 21.
        EXPECT_EQ(key(keys::UnlockedLevel), c.unlockedAfter);
        // In the first row 1000 + 650 gives 1650; the failures here earn 0 and leave 1000.
        EXPECT_EQ(key(keys::TotalEarning), 1000 + c.earning);
        for (const char* panel : {"LevelComplete", "TimeUp", "Crash"})
            EXPECT_EQ(active(card(panel)), c.panel && std::string(c.panel) == panel) << panel;
        // After level 20 there is no next level, so the button is off in that row alone.
        EXPECT_EQ(interactable(card("NextButton")), c.nextPlayable);
        EXPECT_EQ(pulsing("NextButton"), c.nextPulse);
        EXPECT_EQ(pulsing("RestartButton"), c.restartPulse);
        EXPECT_EQ(active("Canvas/Result/RateUsPanel"), c.rating);
        EXPECT_EQ(text(card("Stats/Earned")), std::to_string(c.earning) + "xp");
        EXPECT_EQ(text(card("Stats/Time")), "37sec");
        EXPECT_EQ(active(card("Stats/Time")), c.timeShown);
        EXPECT_EQ(active(card("Stats/TimeBox")), c.timeShown);
        EXPECT_EQ(text(card("NextButton/Label")), c.nextCaption);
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
    // "Meteor" is not a reason the screen knows, so it must fall back to the general title and
    // line.
    const Case cases[] = {
        {"Crash", "Water", "Crash", "SPLASH!", "The bus went into the water."},
        {"Crash", "PassengerHit", "Crash", "CRASHED!", "A passenger was hit. Drive carefully around them."},
        {"Crash", "PassengerLost", "Crash", "PASSENGERS LOST!", "Their time ran out before their stop."},
        {"Crash", "", "Crash", "MISSION FAILED", "Try the level once more."},
        {"Crash", "Meteor", "Crash", "MISSION FAILED", "Try the level once more."},
        {"TimeUp", "TimeUp", "TimeUp", "TIME UP!", "The clock ran out before the target."},
    };
    // Compares places on the screen, so the card and the canvas can be set side by side whatever
    // their parents are.
    auto centreX = [&](const std::string& path) {
        return ui.screenRect(*at(path).get<engine::RectTransform>()).center().x;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outcome) + " " + c.reason);
        mission(c.outcome, 5, 5, 0, 100);
        // Has to be stored before the screen opens, like the values from mission().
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
    // The last case left "TimeUp" in the store, and mission() would not replace it.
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
    // Lets many frames pass: adding the earnings again in a later frame would turn 750 into 1050.
    seconds(3.0);
    EXPECT_EQ(key(keys::TotalEarning), 750);
    EXPECT_EQ(at("Canvas/Result").get<GameOver>()->newTotal(), 750);
}

TEST(Cash, SumsStopAtEitherEndOfTheSavedRange) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t total, amount, sum;
    };
    // The second case lands exactly on the maximum. In the third, 650 is 550 more than fits, and
    // in the fifth the sum would pass the minimum by 10; both must stop at the limit, as plain
    // signed addition would overflow there, which C++ leaves undefined.
    for (const Case& c : {Case{250, 100, 350}, Case{top - 100, 100, top}, Case{top - 100, 650, top},
                          Case{top, top, top}, Case{bottom + 10, -20, bottom}, Case{-50, 20, -30}})
        EXPECT_EQ(addCash(c.total, c.amount), c.sum) << c.total << " + " << c.amount;
}

TEST_F(ResultScreen, EarningsNearTheTopOfTheCashRangeStopThere) {
    // There is room for only 100 of the 650 earned.
    mission("LevelComplete", 2, 2, 650, std::numeric_limits<std::int32_t>::max() - 100);
    open("Game Over");
    EXPECT_EQ(key(keys::TotalEarning), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(at("Canvas/Result").get<GameOver>()->newTotal(), std::numeric_limits<std::int32_t>::max());
    // The label still shows the full earnings, not the part that fitted.
    EXPECT_EQ(text(card("Stats/Earned")), "650xp");
}

TEST_F(ResultScreen, FreshStoreShowsZeroesAndAddsNothing) {
    // Opened without mission(), so the screen has to cope with keys that were never stored.
    open("Game Over");
    EXPECT_EQ(key(keys::TotalEarning), 0);
    EXPECT_EQ(text(card("Stats/Earned")), "0xp");
    EXPECT_EQ(text(card("Stats/Time")), "0sec");
}

TEST_F(ResultScreen, ButtonsLeadHomeNextAndRestart) {
    struct Case {
        const char* outcome;
        const char* button;
        const char* scene;
    };
    // Next leads to the level list only after a completed level.
    for (const Case c : {Case{"LevelComplete", "HomeButton", "Vehicle Selection"},
                         Case{"LevelComplete", "NextButton", "Level Selection"},
                         Case{"LevelComplete", "RestartButton", "Game Play"},
                         // after a failure the big button plays the level again
                         Case{"TimeUp", "NextButton", "Game Play"}, Case{"Crash", "NextButton", "Game Play"},
                         Case{"Crash", "HomeButton", "Vehicle Selection"}}) {
        SCOPED_TRACE(std::string(c.outcome) + " " + c.button);
        mission(c.outcome, 4, 9, 200, 0);
        open("Game Over");
        ASSERT_TRUE(click(card(c.button))) << c.button;
        // The click shows the loading panel at once, and the scene changes within the following
        // 0.3 s.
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
    // The expected address is built from the platform's own identifier, so the test does not
    // depend on a fixed one.
    EXPECT_EQ(platform.openedUrls(),
              std::vector<std::string>{"market://details?id=" + platform.appIdentifier()});
}

// The disk refuses the cash (a trigger stands in for a disk that fills between two writes): the
// unlock must not reach the file without it, and the player still sees both.
TEST_F(ResultScreen, UnlockAndCashReachTheDiskTogetherOrNotAtAll) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("citybus-result-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left.
    std::filesystem::remove_all(dir);
    // The screen must work on this store, so it is added before open(). The seeds go straight into
    // it, because mission() writes to the fixture's own store.
    engine::Store& saved = engine.add(engine::Store::open(dir.string(), engine.log()));
    saved.set(keys::GameOver, keys::kLevelComplete);
    saved.set(keys::Level, 3);
    saved.set(keys::UnlockedLevel, 3);
    saved.set(keys::Earning, 650);
    saved.set(keys::TotalEarning, 1000);
    const std::string file = (dir / "saved.db").string();
    sqlite3* db = nullptr;
    // A second connection to the same file, used to plant the trigger and later to see what was
    // really written.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The trigger comes after the seeds, so 1000 is already in the file. It refuses only the
    // TotalEarning row; an UnlockedLevel written on its own would get through, which is the split
    // this test must catch.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER no_room BEFORE INSERT ON saved WHEN NEW.key = 'TotalEarning' "
                           "BEGIN SELECT RAISE(ABORT, 'no room left on the disk'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    int told = 0;
    saved.onCannotSave([&](const std::string&) { ++told; });

    open("Game Over");

    // In memory both new values stand, 3 + 1 and 1000 + 650, although the file refused them.
    EXPECT_EQ(saved.get(keys::UnlockedLevel), 4);
    EXPECT_EQ(saved.get(keys::TotalEarning), 1650);
    // The two values are saved as one step, so a refusal is reported once and not per key.
    EXPECT_EQ(told, 1);
    // Asks the file rather than the store, whose values in memory are already the new ones. A
    // missing row gives -1, which cannot be mistaken for a seeded value.
    auto onDisk = [&](const char* key) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT int_value FROM saved WHERE key = ?1", -1, &q, nullptr);
        // SQLite numbers parameters from 1. SQLITE_STATIC makes it use the text without copying,
        // which is fine here because `key` outlives the query.
        sqlite3_bind_text(q, 1, key, -1, SQLITE_STATIC);
        const int v = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1;
        // An unfinished statement would make sqlite3_close() below refuse with SQLITE_BUSY.
        sqlite3_finalize(q);
        return v;
    };
    // Both rows keep their seeds: the refused cash has taken the unlock back with it.
    EXPECT_EQ(onDisk("UnlockedLevel"), 3);
    EXPECT_EQ(onDisk("TotalEarning"), 1000);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}

}  // namespace
