/*
 * Checks how stopping on a bay fills the parking gauge, what a full gauge does at the pickup and
 * at the destination, and how the fare is paid. A test starts a level, puts the bus on bay 0 or 1
 * with placeOn(), and counts frames until the passenger panel opens. The gauge grows by 0.03 a
 * frame while the bus is aligned and slow, waits when it is not, and empties once the bus leaves
 * the bay. The later tests call the drop-off step directly and follow its banners by time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/game/mission/mission_fixture.h"

namespace mission_test {
namespace {

class StopDetectorTest : public MissionTest {};

// 33 frames give 33 * 0.03 = 0.99 and the next would give 1.02, which is capped at exactly 1. The
// angle of 4.9 degrees lies just inside the limit, as 5 already fails in the next test.
TEST_F(StopDetectorTest, GaugeCompletesOnTheThirtyFourthAlignedFrame) {
    start();
    placeOn(0, 4.9f);
    game.frames(33);
    EXPECT_NEAR(gauge(), 0.99f, 1e-4f);
    EXPECT_TRUE(hud().parkingImage->object().activeSelf());
    EXPECT_FALSE(panelOn(&HoodScript::passengerpicPanel1));
    EXPECT_EQ(controlsAlpha(), 1.f);
    game.frames(1);
    EXPECT_EQ(gauge(), 1.f);
    EXPECT_TRUE(panelOn(&HoodScript::passengerpicPanel1));
    EXPECT_FALSE(hud().parkingImage->object().activeSelf());
    EXPECT_EQ(controlsAlpha(), 0.f);
    EXPECT_FALSE(point().child(0)->activeSelf());  // the pickup stop is hidden
    EXPECT_EQ(bus().get<engine::Rigidbody>()->constraints(), engine::FreezeAll);
}

TEST_F(StopDetectorTest, FiveDegreesOrFacingBackDoesNotFill) {
    for (float yaw : {5.f, -5.f, 180.f, 90.f}) {
        SCOPED_TRACE(yaw);
        // A new level for each angle, so nothing carries over in the gauge.
        start();
        placeOn(0, yaw);
        // Nearly twice the 34 frames a good stop needs.
        game.frames(60);
        EXPECT_EQ(gauge(), 0.f);
        EXPECT_FALSE(panelOn(&HoodScript::passengerpicPanel1));
        // The angle is reported without its sign, so -5 reads as 5 and both sides share one limit.
        EXPECT_NEAR(RayCastControllerScript::instance->lastAngle(), std::abs(yaw), 0.01f);
    }
}

TEST_F(StopDetectorTest, MisalignedFramesPauseAndTheRoadEmpties) {
    start();
    placeOn(0);
    game.frames(20);
    EXPECT_NEAR(gauge(), 0.6f, 1e-4f);
    placeOn(0, 6.f);  // turned off line: the fill waits
    game.frames(30);
    EXPECT_NEAR(gauge(), 0.6f, 1e-4f);
    EXPECT_TRUE(hud().parkingImage->object().activeSelf());
    placeOn(0);
    game.frames(5);
    // The count resumes where it stopped: 20 + 5 aligned frames make 25 * 0.03 = 0.75.
    EXPECT_NEAR(gauge(), 0.75f, 1e-4f);
    placeOn(0, 0.f, 12.f);  // rolled off the end of the bay onto the road
    game.frames(1);
    EXPECT_EQ(gauge(), 0.f);
    EXPECT_FALSE(hud().parkingImage->object().activeSelf());
    placeOn(0);
    // One frame short of full. Had part of the old 0.75 survived the road, the panel would be open
    // by now.
    game.frames(33);
    EXPECT_FALSE(panelOn(&HoodScript::passengerpicPanel1));  // a fresh 34 frames are needed
    game.frames(1);
    EXPECT_TRUE(panelOn(&HoodScript::passengerpicPanel1));
}

// Rolling along the bay at a given speed: each frame the bus is put back on the bay's centre,
// free of constraints, moving forward at that speed.
TEST_F(StopDetectorTest, OnlyFramesAtFiveKilometresAnHourOrLessCount) {
    struct Case {
        float kmh;
        bool fills;
    };
    // 4.5 and 6 bracket the limit of 5 km/h, and 0 and 58 are the far ends.
    for (const Case c : {Case{58.f, false}, Case{6.f, false}, Case{4.5f, true}, Case{0.f, true}}) {
        SCOPED_TRACE(c.kmh);
        start();
        auto* body = bus().get<engine::Rigidbody>();
        int frames = 0;
        // Stops as soon as the panel opens, so frames ends as the number of frames the fill took,
        // or 60 if it never filled.
        for (; frames < 60 && !panelOn(&HoodScript::passengerpicPanel1); ++frames) {
            placeOn(0);
            // The constraints go before the velocity is set, since a frozen body would not roll.
            body->setConstraints(engine::FreezeNone);
            // Dividing by 3.6 turns km/h into m/s: 4.5 km/h is 1.25 m/s.
            body->setVelocity(bay(0).transform().forward() * (c.kmh / 3.6f));
            game.frames(1);
        }
        EXPECT_EQ(panelOn(&HoodScript::passengerpicPanel1), c.fills);
        if (c.fills) {
            EXPECT_EQ(frames, 34);
        } else {
            EXPECT_EQ(gauge(), 0.f);
            EXPECT_GT(RayCastControllerScript::instance->busSpeed(),
                      RayCastControllerScript::kMaxParkingSpeed);
        }
    }
}

TEST_F(StopDetectorTest, SlowingDownOnTheBayKeepsThePartialFill) {
    start();
    placeOn(0);
    game.frames(10);
    EXPECT_NEAR(gauge(), 0.3f, 1e-4f);
    auto* body = bus().get<engine::Rigidbody>();
    for (int i = 0; i < 10; ++i) {  // nudged into a roll: the gauge waits, it does not empty
        placeOn(0);
        body->setConstraints(engine::FreezeNone);
        // 3 m/s is 10.8 km/h, above the limit, although the bus is still aligned on the bay.
        body->setVelocity(bay(0).transform().forward() * 3.f);
        game.frames(1);
    }
    EXPECT_NEAR(gauge(), 0.3f, 1e-4f);
    placeOn(0);
    // With the 10 frames from before the roll this makes exactly 34, so the ten rolling frames
    // neither added nor took away.
    game.frames(24);
    EXPECT_TRUE(panelOn(&HoodScript::passengerpicPanel1));
}

TEST_F(StopDetectorTest, TheGaugeFillsWhilePausedAtTheFrameRateNotTheClock) {
    start();
    // At this scale a fill driven by game time would hardly move in 34 frames.
    hud().pauseFunction();  // time scale 0.001: the gauge still steps once a frame
    placeOn(0);
    game.frames(34);
    EXPECT_TRUE(panelOn(&HoodScript::passengerpicPanel1));
}

TEST_F(StopDetectorTest, TheDestinationBayDoesNothingUntilItIsShown) {
    start();
    placeOn(1);
    // Would be ample to fill the gauge if the bay were showing.
    game.frames(60);
    EXPECT_EQ(gauge(), 0.f);  // hidden stop: the ray meets the ground
}

TEST_F(StopDetectorTest, FullGaugeOnTheDestinationStopsTheClockAndResetsIt) {
    struct Case {
        float mytime, passengerTime, expected;
    };
    // A level clock above the passenger's sets the passenger's to 120, as with 200 against 70.
    // Otherwise the passenger's clock takes the level clock's value, so 50 against 70 gives 50,
    // and equal clocks stay at 70.
    for (const Case& c : std::vector<Case>{{200.f, 70.f, 120.f}, {50.f, 70.f, 50.f}, {70.f, 70.f, 70.f}}) {
        start();
        // Puts the level by hand into the state after a pickup, with the destination showing and
        // the drop timer on.
        point().child(1)->setActive(true);
        hud().picDone = true;
        hud().passengerDropTime->object().setActive(true);
        placeOn(1);
        // Leaves the gauge one step short, so the clocks can be set right before the frame that
        // completes it.
        game.frames(33);
        hud().mytime = c.mytime;
        hud().passengerTime = c.passengerTime;
        hud().picDone = false;  // keep both clocks where the case puts them
        game.frames(1);
        EXPECT_TRUE(panelOn(&HoodScript::passengerdropPanel1));
        // The HUD's clock ran first in that frame: the passenger gets what the level clock shows.
        EXPECT_NEAR(hud().mytime, c.mytime, 0.02f);
        // A case of 120 is compared with the constant; the others follow the level clock as it
        // stands, since it may have moved on by a frame.
        EXPECT_FLOAT_EQ(hud().passengerTime, c.expected == 120.f ? 120.f : hud().mytime);
        EXPECT_EQ(hud().passengerDropTime->text(), "00:00 sec");
        EXPECT_TRUE(bus().get<engine::BoxCollider>()->isTrigger());
        EXPECT_FALSE(point().child(1)->activeSelf());
        EXPECT_EQ(bus().get<engine::Rigidbody>()->constraints(), engine::FreezeAll);
    }
}

// A band includes its lower bound: 60 still pays 250, while 59.9 pays 200. The best fare lies
// between 60 and 80; from 80 up, and below 20 down into negative times, it is 100.
TEST(Fare, ByThePassengerClock) {
    struct Case {
        float t;
        int fare;
    };
    for (const Case& c : std::vector<Case>{{120.f, 100},
                                           {80.f, 100},
                                           {79.9f, 250},
                                           {60.f, 250},
                                           {59.9f, 200},
                                           {40.f, 200},
                                           {39.9f, 150},
                                           {20.f, 150},
                                           {19.9f, 100},
                                           {0.f, 100},
                                           {-3.f, 100}})
        EXPECT_EQ(RayCastControllerScript::fareFor(c.t), c.fare) << c.t;
}

TEST_F(StopDetectorTest, FareBelowTheTargetShowsGoodJobAndTheDollar) {
    Options o;
    o.targets[0] = 300;
    start(o);
    game.store().set(keys::Earning, 100);
    hud().passengerTime = 120.f;  // fare 100
    hud().isPause = true;         // as during alighting
    RayCastControllerScript::instance->ActivitiesOnPassengerDrop();
    // The 100 already held plus the fare of 100 makes 200, which is still short of the target of
    // 300.
    EXPECT_EQ(game.store().get(keys::Earning), 300 - 100);
    game.seconds(1.5f);
    EXPECT_NEAR(hud().dollarSign->transform().localPosition().y, 0.f, 1.f);
    game.seconds(1.6f);  // 3.1 s: the good-job banner is coming in
    const auto* banner = hud().goodJob->get<engine::RectTransform>();
    EXPECT_GT(banner->anchoredPosition().x, -2000.f);
    game.seconds(1.f);
    EXPECT_NEAR(banner->anchoredPosition().x, 0.f, 1.f);
    EXPECT_LT(hud().dollarSign->transform().localPosition().y, -900.f);
    // At 7.1 s the banner has slid back to where it waits.
    game.seconds(3.f);
    EXPECT_NEAR(banner->anchoredPosition().x, -2000.f, 1.f);
    // Neither the end flag nor the level-complete banner has moved, as the target was missed.
    EXPECT_FALSE(hud().endPosition);
    EXPECT_EQ(hud().gameComplete->get<engine::RectTransform>()->anchoredPosition().x, -2000.f);
}

TEST_F(StopDetectorTest, FareNearTheTopOfTheCashRangeStopsThere) {
    start();
    game.store().set(keys::Earning, std::numeric_limits<std::int32_t>::max() - 50);
    hud().passengerTime = 120.f;  // fare 100
    RayCastControllerScript::instance->ActivitiesOnPassengerDrop();
    // The sum would pass the 32-bit maximum by 50, so it is held there instead of wrapping to a
    // negative amount.
    EXPECT_EQ(game.store().get(keys::Earning), std::numeric_limits<std::int32_t>::max());
}

TEST_F(StopDetectorTest, FareReachingTheTargetExactlyCompletesTheLevel) {
    Options o;
    o.targets[0] = 300;
    start(o);
    // 200 plus the fare of 100 meets the target of 300 exactly, which counts as reached.
    game.store().set(keys::Earning, 200);
    hud().passengerTime = 120.f;
    // Holds the outcome back while the closing banners are watched; clearing it further down lets
    // the next frame write the result.
    hud().isPause = true;
    RayCastControllerScript::instance->ActivitiesOnPassengerDrop();
    EXPECT_EQ(game.store().get(keys::Earning), 300);
    game.seconds(1.4f);
    EXPECT_TRUE(hud().map->activeSelf());
    game.seconds(0.2f);  // 1.6 s: controls and map gone
    EXPECT_FALSE(hud().map->activeSelf());
    EXPECT_EQ(controlsAlpha(), 0.f);
    game.seconds(1.8f);  // 3.4 s
    EXPECT_FALSE(hud().endPosition);
    game.seconds(0.2f);  // 3.6 s
    EXPECT_TRUE(hud().endPosition);
    EXPECT_NEAR(hud().gameComplete->get<engine::RectTransform>()->anchoredPosition().x, 0.f, 1.f);
    EXPECT_EQ(scene(), "Game Play");  // held: no outcome yet
    hud().isPause = false;
    game.frames(1);
    EXPECT_EQ(game.store().get(keys::GameOver), keys::kLevelComplete);
    EXPECT_EQ(game.store().get(keys::Earning), 300);
}

}  // namespace
}  // namespace mission_test
