/*
 * Scenario tests for HoodScript, the mission HUD: its clocks and their texts, the outcome it
 * stores, the continue offer, pause, the exit dialog, the banner and the captions. Most tests call
 * start(), which loads the small mission scene and runs one frame, then set the HUD's public
 * fields, run frames and check the fields, the store, the audio or the loaded scene. Frames last
 * 1/60 s, so expected times are worked out from frame counts. The flags isPause, gameOver and
 * endPosition decide whether the clocks run and which outcome is written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ads_sdk/sandbox_banner.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/input.h"
#include "engine/tween/tweener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ads/net_a_ads.h"
#include "game/effects/bubble_effect.h"
#include "game/effects/sound_caption.h"
#include "tests/game/mission/mission_fixture.h"

namespace mission_test {
namespace {

// Minutes appear only above 60 s: 60.4 gives " 1:00", but exactly 60 takes the seconds form and
// wraps to " 00 Sec". Fractions are cut off, so 45.7 shows 45, and times below zero show as zero.
TEST(HoodScriptClock, TextsOfTheLevelAndPassengerClocks) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{125.f, " 2:05"},
                                           {599.f, " 9:59"},
                                           {605.f, "10:05"},
                                           {629.f, "10:29"},
                                           {1210.f, "20:10"},
                                           {60.4f, " 1:00"},
                                           {60.f, " 00 Sec"},
                                           {45.7f, " 45 Sec"},
                                           {7.2f, " 07 Sec"},
                                           {59.9996f, " 00 Sec"},  // rounds to a whole minute
                                           {-0.4f, " 00 Sec"}})
        EXPECT_EQ(HoodScript::clockText(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(HoodScript::passengerClockText(0.6f), "0 sec to Drop");
    EXPECT_EQ(HoodScript::passengerClockText(-0.3f), "0 sec to Drop");
    EXPECT_EQ(HoodScript::passengerClockText(119.99f), "119 sec to Drop");
}

class HoodScriptTest : public MissionTest {};

// Level 3 reads entry 2 of the times, as levels count from 1. The one frame in start() leaves
// 124.98 s, which is cut down to " 2:04".
TEST_F(HoodScriptTest, StartsTheLevelClockFromTheLevelsTimeAndShowsIt) {
    Options o;
    o.level = 3;
    o.missionTimes[2] = 125;
    start(o);
    EXPECT_EQ(game.store().get(keys::Earning), 0);
    EXPECT_NEAR(hud().mytime, 125.f - 1.f / 60.f, 1e-3f);
    EXPECT_EQ(hud().timeText->text(), " 2:04");
    EXPECT_EQ(hud().passengerEarning->text(), "0xp");
    EXPECT_EQ(game.platform().sleepTimeout(), engine::Platform::kNeverSleep);
}

TEST_F(HoodScriptTest, LevelClockWarnsAtElevenSeconds) {
    start();
    hud().mytime = 11.2f;
    game.frames(6);  // 11.1 s left
    EXPECT_FALSE(hud().timeWarning->object().activeSelf());
    EXPECT_FALSE(hud().clockWarningIcon->activeSelf());
    game.frames(12);  // 10.9 s left
    EXPECT_TRUE(hud().timeWarning->object().activeSelf());
    EXPECT_TRUE(hud().clockWarningIcon->activeSelf());  // a sign beside the colour
    EXPECT_EQ(hud().timeText->colour, engine::Vec4(1, 0, 0, 1));
    EXPECT_TRUE(hud().timeText->object().get<bubbleEffect>()->enabled());
}

struct OutcomeCase {
    const char* name;
    float mytime;
    bool endPosition, gameOver;
    const char* outcome;
    int earning, time;
    const char* reason;
};

class HoodScriptOutcome : public MissionTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(HoodScriptOutcome, WritesEarningTimeGameOverThenLoadsTheResult) {
    const OutcomeCase& c = GetParam();
    start();
    game.store().set(keys::Earning, 700);
    // The frame takes its 1/60 s off before it decides, so that much is added first: the -0.01
    // rows start at about 0.007 and run out within the frame.
    hud().mytime = c.mytime + 1.f / 60.f;
    hud().endPosition = c.endPosition;
    // Goes through fail() rather than setting gameOver directly, so that a reason is recorded
    // along with the flag.
    if (c.gameOver) hud().fail(keys::kFellInWater);
    std::vector<std::string> writes;
    std::string sceneAtWrite;
    // Records the keys in the order they are written. sceneAtWrite ends up holding the scene of
    // the last write; if that is still "Game Play", the earlier writes came before the load too.
    game.store().setWriteObserver([&](std::string_view key) {
        writes.emplace_back(key);
        sceneAtWrite = scene();
    });
    game.frames(1);
    // The observer refers to local variables of this test, so it must be gone before they are.
    game.store().setWriteObserver({});
    // "Earning" is written only when it is cleared; the result scene loads after the keys.
    const std::vector<std::string> expected =
        c.earning == 0 ? std::vector<std::string>{"Earning", "Time", "GameOver", "FailReason"}
                       : std::vector<std::string>{"Time", "GameOver", "FailReason"};
    EXPECT_EQ(writes, expected);
    EXPECT_EQ(sceneAtWrite, "Game Play");
    EXPECT_EQ(game.store().get(keys::GameOver), c.outcome);
    EXPECT_EQ(game.store().get(keys::Earning), c.earning);
    EXPECT_EQ(game.store().get(keys::Time), c.time);
    EXPECT_EQ(game.store().get(keys::FailReason), c.reason);
    EXPECT_EQ(scene(), "Game Over");
}

// The first and last rows have the same expired clock and differ only in endPosition: arriving
// wins over running out of time, and the earning is kept. The final argument turns each row's name
// into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, HoodScriptOutcome,
    ::testing::Values(OutcomeCase{"TimeUp", -0.01f, false, false, keys::kTimeUp, 0, 0, "TimeUp"},
                      OutcomeCase{"Crash", 42.7f, false, true, keys::kCrash, 0, 42, "Water"},
                      OutcomeCase{"Complete", 42.7f, true, false, keys::kLevelComplete, 700, 42, ""},
                      OutcomeCase{"CompleteAtZero", -0.01f, true, false, keys::kLevelComplete, 700, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// With endPosition and gameOver both set, neither outcome is written, though the half second on
// the clock would run out within the two seconds. The second part keeps gameOver set and adds a
// hold, which must stop the decision as well as both clocks.
TEST_F(HoodScriptTest, NoOutcomeWithBothFlagsOrWhileHeld) {
    start();
    hud().endPosition = true;
    hud().gameOver = true;
    hud().mytime = 0.5f;
    game.seconds(2.f);
    EXPECT_EQ(scene(), "Game Play");
    EXPECT_FALSE(game.store().hasKey("GameOver"));

    hud().endPosition = false;
    hud().isPause = true;
    hud().mytime = -3.f;
    hud().picDone = true;
    hud().passengerTime = 50.f;
    game.seconds(2.f);
    EXPECT_EQ(scene(), "Game Play");
    EXPECT_EQ(hud().mytime, -3.f);
    EXPECT_EQ(hud().passengerTime, 50.f);
    hud().isPause = false;  // released: the failure is decided on the next frame
    game.frames(1);
    // The level clock stands at -3 as well, so "Crash" here shows that gameOver is looked at ahead
    // of the expired clock.
    EXPECT_EQ(game.store().get(keys::GameOver), keys::kCrash);
}

// Follows a lost passenger from the red countdown to the offer. Six frames take 11.05 to 10.95,
// shown as 10. When the time runs out picDone drops at once, but the panel and the hold come about
// two seconds later: absent after 1.9 s, there after 2.1 s.
TEST_F(HoodScriptTest, LostPassengerOpensTheContinueOfferAndHoldsTheHud) {
    start();
    hud().picDone = true;
    hud().passengerTime = 11.05f;
    game.frames(6);
    EXPECT_EQ(hud().passengerDropTime->text(), "10 sec to Drop");
    EXPECT_EQ(hud().passengerDropTime->colour, engine::Vec4(1, 0, 0, 1));
    hud().passengerTime = 0.01f;
    game.frames(1);
    EXPECT_FALSE(hud().picDone);
    game.seconds(1.9f);
    EXPECT_FALSE(hud().TimeUpPanel->activeSelf());
    EXPECT_FALSE(hud().isPause);
    game.seconds(0.2f);
    EXPECT_TRUE(hud().TimeUpPanel->activeSelf());
    EXPECT_TRUE(hud().isPause);
    // The HUD is on hold by now, so the banner's slide must not depend on isPause.
    game.seconds(1.2f);  // the lost banner has slid in and out again
    EXPECT_EQ(hud().passengerlost->get<engine::RectTransform>()->anchoredPosition().x, -2000.f);

    // Accepting without internet changes nothing but a toast.
    game.platform().setInternetReachable(false);
    hud().OnWatchVideo();
    EXPECT_EQ(game.platform().toasts().back(), "No Internet Connection");
    EXPECT_TRUE(hud().isPause);
    EXPECT_FALSE(hud().picDone);
    EXPECT_TRUE(hud().TimeUpPanel->activeSelf());
    game.platform().setInternetReachable(true);
    // The refused attempt left the offer open, so the same call now succeeds: the passenger is
    // back with 120 s, the hold ends and the text returns to white.
    hud().OnWatchVideo();
    EXPECT_TRUE(hud().picDone);
    EXPECT_FALSE(hud().isPause);
    EXPECT_EQ(hud().passengerTime, 120.f);
    EXPECT_FALSE(hud().TimeUpPanel->activeSelf());
    EXPECT_EQ(hud().passengerDropTime->colour, engine::Vec4(1.f));
}

// Goaway1() opens the offer straight away, without the two seconds of a real loss. Declining
// clears the hold and marks the failure, so one more frame is enough to store the outcome and load
// the result.
TEST_F(HoodScriptTest, DecliningTheOfferEndsAsCrashAtOnce) {
    start();
    hud().Goaway1();
    ASSERT_TRUE(hud().isPause);
    hud().WatchNotNow();
    EXPECT_FALSE(hud().TimeUpPanel->activeSelf());
    hud().fail(keys::kPassengerHit);  // a later failure keeps the first one's reason
    game.frames(1);
    EXPECT_EQ(game.store().get(keys::GameOver), keys::kCrash);
    EXPECT_EQ(game.store().get(keys::FailReason), "PassengerLost");
    EXPECT_EQ(scene(), "Game Over");
}

// Pausing both sets isPause and slows time to a thousandth. The slow time alone would let the
// clocks creep, so the exact comparisons after three seconds rest on isPause.
TEST_F(HoodScriptTest, PauseHoldsBothClocksAndTheBackKeyResumesWithTwoClicks) {
    start();
    hud().picDone = true;
    hud().passengerTime = 80.f;
    hud().pauseFunction();
    const float level = hud().mytime;
    EXPECT_TRUE(hud().pauseMenu->activeSelf());
    EXPECT_FLOAT_EQ(game.engine().time().timeScale, 0.001f);
    EXPECT_EQ(game.engine().audio().volume(), 0.f);
    game.seconds(3.f);
    EXPECT_EQ(hud().mytime, level);
    EXPECT_EQ(hud().passengerTime, 80.f);

    const int voices = game.engine().audio().activeVoices();
    game.engine().input().injectKeyDown(engine::Key::Escape);
    game.frames(1);
    // One key press starts two sounds, so the voice count rises by two.
    EXPECT_EQ(game.engine().audio().activeVoices(), voices + 2);
    EXPECT_FALSE(hud().isPause);
    EXPECT_FALSE(hud().pauseMenu->activeSelf());
    EXPECT_EQ(game.engine().time().timeScale, 1.f);
    EXPECT_EQ(game.engine().audio().volume(), 1.f);  // "Sound" 0 is on
    game.engine().input().injectKeyUp(engine::Key::Escape);
    game.frames(60);
    // Sixty frames are one second. The frame that handled the key must take no full 1/60 s off, or
    // the result would miss the 0.001 tolerance.
    EXPECT_NEAR(hud().mytime, level - 1.f, 1e-3f);
}

TEST_F(HoodScriptTest, BackKeyLeavesAHoldThatIsNotThePauseMenus) {
    // Only the pause menu's hold is the back key's to release; the offer and the cut-scene
    // end their own holds.
    struct Case {
        // enter brings the hold about and shown tells whether its panel is still up. Both call
        // hud() when they run, not when the table is built, so they reach the HUD of the latest
        // start().
        const char* hold;
        std::function<void()> enter;
        std::function<bool()> shown;
    };
    const std::vector<Case> cases{
        {"continue offer", [&] { hud().Goaway1(); }, [&] { return hud().TimeUpPanel->activeSelf(); }},
        {"boarding", [&] { ASSERT_GT(parkOn(0), 0); },
         [&] { return panelOn(&HoodScript::passengerpicPanel1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        start();
        c.enter();
        ASSERT_TRUE(hud().isPause);
        const float level = hud().mytime;
        const int voices = game.engine().audio().activeVoices();
        game.engine().input().injectKeyDown(engine::Key::Escape);
        game.frames(1);
        game.engine().input().injectKeyUp(engine::Key::Escape);
        EXPECT_TRUE(hud().isPause);
        EXPECT_TRUE(c.shown());
        EXPECT_FALSE(hud().exitDialogOpen());
        EXPECT_EQ(game.engine().audio().activeVoices(), voices);  // no click either
        game.seconds(1.f);
        EXPECT_EQ(hud().mytime, level);
    }
}

TEST_F(HoodScriptTest, ResumeTakesTheListenerVolumeFromSound) {
    struct Case {
        int sound;
        float afterResume;
    };
    for (const Case& c : std::vector<Case>{{0, 1.f}, {1, 0.f}, {7, 0.f}}) {
        game.store().set(keys::Sound, c.sound);
        start();
        // The case with 7 follows one that ended at volume 0, so the new start must have brought
        // it back to 1.
        EXPECT_EQ(game.engine().audio().volume(), 1.f) << c.sound;  // the mission starts audible
        hud().pauseFunction();
        hud().ResumeFun();
        EXPECT_EQ(game.engine().audio().volume(), c.afterResume) << c.sound;  // 7 leaves the pause's 0
    }
}

// Unlike the pause menu, the exit dialog does not set isPause: the clocks go on at time scale
// 0.001, and ten seconds of frames cost about 0.01 s.
TEST_F(HoodScriptTest, ExitDialogRunsTheClocksAThousandTimesSlower) {
    start();
    // At the fixture's usual 300 s, neighbouring floats lie about 0.00003 apart, more than the
    // 0.000017 s a slowed frame takes off, so the change could be lost in rounding.
    hud().mytime = 20.f;  // small enough that a float resolves a thousandth of a frame
    const float level = hud().mytime - 1.f / 60.f;  // the frame of the key still runs at full speed
    game.engine().input().injectKeyDown(engine::Key::Escape);
    game.frames(1);
    // Released here so that the Escape further down is a new press, which closes the dialog.
    game.engine().input().injectKeyUp(engine::Key::Escape);
    EXPECT_TRUE(hud().exitDialogOpen());
    EXPECT_TRUE(hud().exitpanel->activeSelf());
    EXPECT_FALSE(hud().isPause);
    game.seconds(10.f);
    EXPECT_NEAR(level - hud().mytime, 10.f * 0.001f, 1e-3f);  // not stopped, not 10 s
    game.engine().input().injectKeyDown(engine::Key::Escape);
    game.frames(1);
    EXPECT_FALSE(hud().exitDialogOpen());
    EXPECT_FALSE(hud().exitpanel->activeSelf());
    EXPECT_EQ(game.engine().time().timeScale, 1.f);
}

// Closing the dialog with No() restores normal time, and restarting shows the loading panel
// without storing "GameOver", so an abandoned mission leaves no result behind.
TEST_F(HoodScriptTest, NoLeavesTheExitDialogAndNothingWritesAnOutcomeOnTheWayOut) {
    start();
    game.engine().input().injectKeyDown(engine::Key::Escape);
    game.frames(1);
    hud().No();
    EXPECT_FALSE(hud().exitDialogOpen());
    EXPECT_EQ(game.engine().time().timeScale, 1.f);
    hud().RestartFun();
    EXPECT_TRUE(hud().loadingtoGP->activeSelf());
    EXPECT_FALSE(game.store().hasKey("GameOver"));
}

// Both ways out must reach the level list without storing an outcome, but they leave time
// differently: MenuFun() restores the scale to 1, while Yes() leaves it at 0.001.
TEST_F(HoodScriptTest, MenuAndTheExitDialogsYesLeaveForTheLevelList) {
    for (bool viaExit : {false, true}) {
        SCOPED_TRACE(viaExit ? "Yes" : "MenuFun");
        if (!game.engine().scenes().hasScene("Level Selection")) game.registerEmpty("Level Selection", 2);
        start();
        if (viaExit) {
            game.engine().input().injectKeyDown(engine::Key::Escape);
            game.frames(1);
            game.engine().input().injectKeyUp(engine::Key::Escape);
            hud().Yes();
            EXPECT_FLOAT_EQ(game.engine().time().timeScale, 0.001f);  // the level list resets it
        } else {
            hud().pauseFunction();
            hud().MenuFun();
            EXPECT_EQ(game.engine().time().timeScale, 1.f);
        }
        EXPECT_TRUE(hud().loadingtoVS->activeSelf());
        ASSERT_GT(game.framesUntil([&] { return scene() == "Level Selection"; }, 2.f), 0);
        EXPECT_FALSE(game.store().hasKey("GameOver"));
    }
}

// Builds its own game instead of using the shared fixture, because it needs the Android platform
// and the ad ids in the settings before the scene is loaded. At 4.9 s the banner exists but is
// hidden and the call is pending; at 5.1 s it shows and nothing is pending, so it is not asked for
// again.
TEST(HoodScriptBanner, AskedOnceFiveSecondsAfterStart) {
    testsupport::GameFixture game(engine::Platform::Kind::Android);
    game.engine().settings().set("NetAAppId", "test-app");
    game.engine().settings().set("NetABannerId", "test-banner");
    game.store().set(keys::Level, 1);
    game.store().set(keys::Vehicle, 1);
    game.load("Game Play", 3, [](engine::Scene& s) { buildFixture(s, Options{}); });
    auto* ads = NetAAds::instance.get();
    ASSERT_NE(ads, nullptr);
    game.seconds(4.9f);
    ASSERT_NE(ads->banner(), nullptr);
    EXPECT_FALSE(ads->banner()->visible());
    EXPECT_TRUE(HoodScript::instance->isInvoking("OnBanner"));
    game.seconds(0.2f);
    EXPECT_TRUE(ads->banner()->visible());
    EXPECT_FALSE(HoodScript::instance->isInvoking("OnBanner"));
}

}  // namespace
}  // namespace mission_test

namespace mission_test {
namespace {

// One caption box serves all three sounds. The coin's caption is still up half a second before
// kSeconds has passed and gone half a second after it.
TEST_F(HoodScriptTest, TheHornTheWarningAndTheCoinAreSubtitled) {
    start();
    engine::SceneObject* box = hud().captions->box.get();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->activeSelf());
    hud().HornFun();
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(hud().captions->text->text(), "[Horn]");
    hud().DollarFun();  // a later sound replaces the caption and its time
    EXPECT_EQ(hud().captions->text->text(), "[Coin: fare paid]");
    game.seconds(SoundCaption::kSeconds - 0.5f);
    EXPECT_TRUE(box->activeSelf());
    game.seconds(1.f);
    EXPECT_FALSE(box->activeSelf());
    hud().mytime = 11.1f;
    // Twelve frames take the clock from 11.1 to 10.9, across the eleven-second warning, which must
    // bring up its own caption.
    game.frames(12);
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(hud().captions->text->text(), "[Warning beeps: time is running out]");
}

}  // namespace
}  // namespace mission_test
