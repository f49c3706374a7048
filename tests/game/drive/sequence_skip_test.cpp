// Skipping boarding and alighting leaves the mission as watching them to the end does.
#include "game/drive/sequence_skip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "game/mission/bus_camera_config.h"
#include "tests/game/mission/mission_fixture.h"

namespace {

using mission_test::MissionTest;
using mission_test::Options;

// What a cut-scene leaves behind.
struct State {
    std::vector<int> keys;  // Earning, Time
    std::string outcome, scene;
    bool isPause, picDone, endPosition;
    int tempNum;
    unsigned constraints;
    bool busTrigger, mainCamera, sideCamera;
    float controls;
    std::vector<bool> shown;           // the current parking point's children and the four panels
    std::vector<engine::Vec3> places;  // the current group's passengers

    bool operator==(const State&) const = default;
};

void PrintTo(const State& s, std::ostream* os) {
    *os << "Earning " << s.keys[0] << " Time " << s.keys[1] << " outcome '" << s.outcome << "' scene "
        << s.scene << " pause " << s.isPause << " picDone " << s.picDone << " end " << s.endPosition
        << " point " << s.tempNum << " controls " << s.controls << " constraints " << s.constraints
        << " trigger " << s.busTrigger << " cameras " << s.mainCamera << s.sideCamera << " shown";
    for (bool b : s.shown) *os << b;
    for (const auto& p : s.places) *os << " (" << p.x << "," << p.y << "," << p.z << ")";
}

class SequenceSkipTest : public MissionTest {
protected:
    // The small mission scene with the skip the driving scene carries.
    void begin(const Options& o = {}) {
        game.engine().random().seed(7);  // both paths choose the same parking points
        start(o);
        game.scene().create("SequenceSkip").add<SequenceSkip>();
    }

    std::vector<int> lengths;  // frames from the full gauge to the hand-over, per sequence

    void skipOrWatch(bool skip) {
        if (skip) {
            game.frames(1);
            game.engine().input().injectKeyDown(engine::Key::Space);
            game.frames(1);
            game.engine().input().injectKeyUp(engine::Key::Space);
        }
        // Until the bus is handed back (or the level has ended), then a little more for the
        // calls that follow the hand-over.
        lengths.push_back(game.framesUntil([&] { return scene() != "Game Play" || !hud().isPause; }, 30.f));
        game.seconds(2.5f);
    }

    State state() {
        State s{};
        s.keys = {game.store().get(keys::Earning), game.store().get(keys::Time)};
        s.outcome = game.store().get(keys::GameOver);
        s.scene = scene();
        if (scene() != "Game Play") return s;
        s.isPause = hud().isPause;
        s.picDone = hud().picDone;
        s.endPosition = hud().endPosition;
        s.tempNum = manager().tempNum;
        s.constraints = bus().get<engine::Rigidbody>()->constraints();
        s.busTrigger = bus().get<engine::BoxCollider>()->isTrigger();
        s.mainCamera = hud().mainCamera->enabled();
        s.sideCamera = BusCameraConfig::instance->sideCamera->activeSelf();
        s.controls = controlsAlpha();
        for (std::size_t c = 0; c < 3; ++c) s.shown.push_back(point().child(c)->activeSelf());
        for (auto panel : {&HoodScript::passengerpicPanel1, &HoodScript::passengerpicPanel2,
                           &HoodScript::passengerdropPanel1, &HoodScript::passengerdropPanel2})
            s.shown.push_back(panelOn(panel));
        for (engine::Transform* p : point().child(2)->transform().children())
            s.places.push_back(p->localPosition());
        return s;
    }

    std::vector<std::pair<float, float>> clocks;  // passenger and level clock after each sequence

    // A whole delivery: park on the pickup, board, park on the destination, alight.
    std::vector<State> deliver(const Options& o, bool skip) {
        begin(o);
        std::vector<State> seen;
        parkOn(0);
        skipOrWatch(skip);
        seen.push_back(state());
        clocks.push_back({hud().passengerTime, hud().mytime});
        parkOn(1);
        skipOrWatch(skip);
        seen.push_back(state());
        if (scene() == "Game Play") clocks.push_back({hud().passengerTime, hud().mytime});
        return seen;
    }
};

TEST_F(SequenceSkipTest, SkippingBoardingAndAlightingEndsAsWatchingThem) {
    Options o;
    o.targets = std::vector<int>(20, 1000);
    const auto watched = deliver(o, false);
    const auto watchedClocks = clocks;
    const auto watchedLengths = lengths;
    clocks.clear();
    lengths.clear();
    const auto skipped = deliver(o, true);
    // Watched, each sequence takes its 13 s; skipped, a few frames.
    for (int frames : watchedLengths) EXPECT_GT(frames, 12 * 60);
    for (int frames : lengths) EXPECT_LT(frames, 5);
    ASSERT_EQ(watched.size(), skipped.size());
    EXPECT_EQ(watched[0], skipped[0]) << "after boarding";
    EXPECT_EQ(watched[1], skipped[1]) << "after alighting";
    // The clocks stood still through both sequences either way (to a frame at the hand-over).
    ASSERT_EQ(watchedClocks.size(), clocks.size());
    for (std::size_t i = 0; i < clocks.size(); ++i) {
        EXPECT_NEAR(watchedClocks[i].first, clocks[i].first, 0.05f);
        EXPECT_NEAR(watchedClocks[i].second, clocks[i].second, 0.05f);
    }
    // It was a real delivery: bus handed back, fare paid, clocks running.
    EXPECT_FALSE(watched[0].isPause);
    EXPECT_TRUE(watched[0].picDone);
    EXPECT_GT(watched[1].keys[0], 0);
    EXPECT_EQ(watched[1].controls, 1.f);
}

TEST_F(SequenceSkipTest, SkippingTheLastDeliveryCompletesTheLevelWithTheSameTime) {
    Options o;
    o.targets = std::vector<int>(20, 100);
    const auto watched = deliver(o, false);
    const auto skipped = deliver(o, true);
    EXPECT_EQ(watched[1].outcome, keys::kLevelComplete);
    EXPECT_EQ(watched[1], skipped[1]);
}

TEST_F(SequenceSkipTest, ATapOnTheCutSceneSkipsIt) {
    begin();
    parkOn(0);
    game.frames(1);
    engine::PointerEvent tap;
    tap.position = {640.f, 360.f};
    tap.action = engine::PointerEvent::Action::Down;
    game.engine().input().injectPointer(tap);
    tap.action = engine::PointerEvent::Action::Up;
    game.engine().input().injectPointer(tap);
    const int frames = game.framesUntil([&] { return !hud().isPause; }, 30.f);
    EXPECT_LT(frames, 5);  // watched, boarding takes 13 s
    EXPECT_TRUE(hud().picDone);
    EXPECT_TRUE(point().child(1)->activeSelf());  // the destination is shown
}

}  // namespace
