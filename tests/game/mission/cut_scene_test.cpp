#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/spline/spline_follower.h"
#include "engine/spline/spline_path.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/mission/bus_camera_config.h"
#include "game/mission/fade_panel.h"
#include "game/mission/fading.h"
#include "tests/game/mission/mission_fixture.h"

namespace mission_test {
namespace {

class CutSceneTest : public MissionTest {
protected:
    SceneObject& passenger(int i) { return *point().child(2)->child(static_cast<std::size_t>(i)); }
    BusCameraConfig& rig() { return *BusCameraConfig::instance.get(); }
    bool driving() { return controlsAlpha() == 1.f; }
    // Real seconds from now until the controls come back, or -1 within `limit`.
    float secondsUntilDriving(float limit) {
        const int n = game.framesUntil([&] { return driving(); }, limit);
        return n < 0 ? -1.f : static_cast<float>(n) / 60.f;
    }
};

struct BoardingCase {
    int vehicle;
    float seconds;
};
class BoardingTimeline : public CutSceneTest, public ::testing::WithParamInterface<BoardingCase> {};

TEST_P(BoardingTimeline, ControlsReturnAfterThirteenOrSeventeenSeconds) {
    Options o;
    o.vehicle = GetParam().vehicle;
    start(o);
    ASSERT_GT(parkOn(0), 0);
    EXPECT_TRUE(hud().isPause);
    EXPECT_FALSE(driving());
    const float back = secondsUntilDriving(25.f);
    EXPECT_NEAR(back, GetParam().seconds, 0.1f);
    EXPECT_FALSE(hud().isPause);
    EXPECT_TRUE(hud().picDone);
    EXPECT_FALSE(panelOn(&HoodScript::passengerpicPanel1));
    EXPECT_FALSE(panelOn(&HoodScript::passengerpicPanel2));
    EXPECT_TRUE(point().child(1)->activeSelf());  // the destination stop is shown
    EXPECT_EQ(bus().get<engine::Rigidbody>()->constraints(), engine::FreezeNone);
}

INSTANTIATE_TEST_SUITE_P(Buses, BoardingTimeline,
                         ::testing::Values(BoardingCase{1, 13.f}, BoardingCase{2, 17.f},
                                           BoardingCase{3, 17.f}, BoardingCase{4, 17.f},
                                           BoardingCase{5, 13.f}, BoardingCase{6, 13.f}),
                         [](const auto& info) { return "Bus" + std::to_string(info.param.vehicle); });

TEST(FadingDelay, UnsetVehicleWaitsTwelveSeconds) {
    // Without a saved bus no bus is spawned, so only the delay itself can be asked.
    EXPECT_EQ(Fading::secondPanelDelay(0), 12.f);
    EXPECT_EQ(Fading::secondPanelDelay(7), 12.f);
}

TEST_F(CutSceneTest, BoardingStepByStep) {
    start();
    hud().mytime = 200.f;
    ASSERT_GT(parkOn(0), 0);
    const float level = hud().mytime;
    game.seconds(2.4f);
    EXPECT_FALSE(rig().sideCamera->activeSelf());
    EXPECT_TRUE(hud().mainCamera->enabled());
    game.seconds(0.2f);  // 2.6 s: the cut-scene
    EXPECT_TRUE(rig().sideCamera->activeSelf());
    EXPECT_FALSE(hud().mainCamera->enabled());
    EXPECT_TRUE(rig().splinesHolder->activeSelf());
    for (int i = 0; i < 3; ++i) {
        SceneObject& p = passenger(i);
        auto* follower = p.get<engine::SplineFollower>();
        ASSERT_NE(follower, nullptr);
        EXPECT_EQ(follower->path(),
                  rig().splinesHolder->child(static_cast<std::size_t>(i))->get<engine::SplinePath>());
        EXPECT_FALSE(p.get<engine::BoxCollider>()->enabled());
        EXPECT_TRUE(p.get<engine::Animator>()->getBool("IsParked"));
    }
    EXPECT_EQ(hud().mytime, level);  // held
    game.seconds(6.f);               // they have walked to the door
    const Vec3 door = rig().gate->transform().position();
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(glm::distance(passenger(i).transform().position(), door), 2.5f) << i;
    EXPECT_LT(rig().gate->transform().localEulerAngles().y, 300.f);  // swung open
    game.seconds(2.f);                                               // 10.6 s: second panel
    EXPECT_TRUE(panelOn(&HoodScript::passengerpicPanel2));
    EXPECT_FALSE(panelOn(&HoodScript::passengerpicPanel1));
    game.seconds(2.6f);  // 13.2 s: driving again
    EXPECT_TRUE(driving());
    EXPECT_NEAR(hud().passengerTime, 120.f - 0.2f, 0.05f);  // running since the hand-back
    EXPECT_TRUE(hud().passengerDropTime->object().activeSelf());
    EXPECT_FALSE(bus().get<engine::BoxCollider>()->isTrigger());
    EXPECT_FALSE(rig().sideCamera->activeSelf());
    EXPECT_TRUE(hud().mainCamera->enabled());
    EXPECT_EQ(rig().gate->transform().localRotation(), engine::Quat(1, 0, 0, 0));
    EXPECT_TRUE(point().child(2)->activeSelf());
    game.seconds(1.1f);
    EXPECT_FALSE(point().child(2)->activeSelf());  // the passengers are on board
}

TEST_F(CutSceneTest, PassengerClockAtTheEndOfBoarding) {
    struct Case {
        float mytime, passengerTime, expected;
    };
    for (const Case& c :
         std::vector<Case>{{100.f, 120.f, 100.f}, {150.f, 120.f, 120.f}, {90.f, 37.f, 120.f}}) {
        start();
        ASSERT_GT(parkOn(0), 0);
        game.seconds(10.6f);  // bus 1: the second panel has started
        ASSERT_TRUE(panelOn(&HoodScript::passengerpicPanel2));
        hud().mytime = c.mytime;
        hud().passengerTime = c.passengerTime;
        ASSERT_GT(secondsUntilDriving(4.f), 0.f);
        // The clocks are held until the frame that hands the bus back.
        EXPECT_FLOAT_EQ(hud().passengerTime, c.expected) << c.mytime << " " << c.passengerTime;
    }
}

class Deliveries : public CutSceneTest {
public:
    // Boards at the current parking point, is put on its destination and alights; returns the
    // real seconds from the full gauge on the destination bay to the return of the controls.
    float deliverOnce() {
        if (parkOn(0) <= 0) return -1.f;
        if (secondsUntilDriving(20.f) < 0.f) return -2.f;
        if (parkOn(1) <= 0) return -3.f;
        return secondsUntilDriving(20.f);
    }
};

TEST_F(Deliveries, AlightingPaysTheFareAndChoosesTheNextParkingPoint) {
    Options o;
    o.parkingPoints = 1;  // the next parking point is this one again
    start(o);
    const Vec3 stood = passenger(1).transform().localPosition();
    ASSERT_GT(parkOn(0), 0);
    ASSERT_GT(secondsUntilDriving(20.f), 0.f);
    ASSERT_GT(parkOn(1), 0);
    EXPECT_FALSE(hud().picDone);
    EXPECT_TRUE(bus().get<engine::BoxCollider>()->isTrigger());
    game.seconds(2.4f);
    EXPECT_EQ(game.store().get(keys::Earning), 0);
    game.seconds(0.2f);  // 2.6 s: passengers out, fare paid
    EXPECT_EQ(game.store().get(keys::Earning), 100);
    EXPECT_TRUE(point().child(2)->activeSelf());
    EXPECT_EQ(passenger(0).get<engine::SplineFollower>()->wrap, engine::SplineFollower::Wrap::PingPong);
    EXPECT_TRUE(rig().sideCamera->activeSelf());
    EXPECT_TRUE(hud().mainCamera->enabled());  // left on during alighting
    game.seconds(8.f);                         // 10.6 s
    EXPECT_TRUE(panelOn(&HoodScript::passengerdropPanel2));
    EXPECT_FALSE(panelOn(&HoodScript::passengerdropPanel1));
    const float rest = secondsUntilDriving(4.f);
    EXPECT_NEAR(10.6f + rest, 13.f, 0.1f);
    // The served point comes back with its pickup stop, the passengers where they stood and
    // solid again, and the second alighting panel off for the next delivery.
    EXPECT_TRUE(point().activeSelf());
    EXPECT_TRUE(point().child(0)->activeSelf());
    EXPECT_FALSE(panelOn(&HoodScript::passengerdropPanel2));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(passenger(i).get<engine::SplineFollower>(), nullptr);
        EXPECT_TRUE(passenger(i).get<engine::BoxCollider>()->enabled());
        EXPECT_FALSE(passenger(i).get<engine::Animator>()->getBool("IsParked"));
    }
    EXPECT_EQ(passenger(1).transform().localPosition(), stood);
    EXPECT_FALSE(bus().get<engine::BoxCollider>()->isTrigger());
    EXPECT_EQ(bus().get<engine::Rigidbody>()->constraints(), engine::FreezeNone);
    EXPECT_FALSE(hud().isPause);
}

TEST_F(Deliveries, PanelsWithoutTheirImageSkipOnlyTheFades) {
    start();
    for (auto panel : {&HoodScript::passengerpicPanel1, &HoodScript::passengerpicPanel2,
                       &HoodScript::passengerdropPanel1, &HoodScript::passengerdropPanel2})
        (hud().*panel)->object().get<FadePanel>()->splashImage = {};
    EXPECT_NEAR(deliverOnce(), 13.f, 0.1f);
    EXPECT_EQ(game.store().get(keys::Earning), 100);
    EXPECT_FALSE(hud().isPause);
    EXPECT_TRUE(driving());
    EXPECT_TRUE(game.engine().log().contains("PassengerPicPanel1: missing splashImage, step skipped"));
}

TEST_F(Deliveries, TwoInARowCompleteALevelOfTwoHundred) {
    Options o;
    o.targets[0] = 200;
    start(o);
    EXPECT_NEAR(deliverOnce(), 13.f, 0.1f);
    EXPECT_EQ(game.store().get(keys::Earning), 100);
    EXPECT_EQ(scene(), "Game Play");
    EXPECT_EQ(hud().goodJob->get<engine::RectTransform>()->anchoredPosition().x,
              -2000.f);  // in and out again
    ASSERT_GT(parkOn(0), 0);
    ASSERT_GT(secondsUntilDriving(20.f), 0.f);
    ASSERT_GT(parkOn(1), 0);
    // The level completes 3.5 s into the second alighting; the outcome waits for its end.
    game.seconds(6.5f);
    EXPECT_TRUE(hud().endPosition);
    EXPECT_EQ(scene(), "Game Play");
    ASSERT_GT(game.framesUntil([&] { return scene() == "Game Over"; }, 8.f), 0);
    EXPECT_EQ(game.store().get(keys::GameOver), keys::kLevelComplete);
    EXPECT_EQ(game.store().get(keys::Earning), 200);
}

}  // namespace
}  // namespace mission_test
