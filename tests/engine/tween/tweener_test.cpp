/*
 * Drives the tweener through whole engine frames and checks where objects, colours and plain
 * values stand at chosen moments. A test starts tweens, calls run for some seconds of simulated
 * time and compares the result with the curve worked out by hand. Covered are real and game time,
 * delays, loops, cancelling, completion callbacks and destroyed objects, and at the end the slide
 * and fade helpers built for screen elements. No test waits for the wall clock.
 */
#include "engine/tween/tweener.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/tween/fade.h"
#include "engine/tween/slide.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

using engine::Ease;
using engine::Vec3;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct TweenerTest : ::testing::Test {
    engine::Engine engine{engine::Engine::Config{}};
    // The engine owns the tweener and this is only a reference into it. It must be declared after
    // engine, because members are initialised in order of declaration.
    engine::Tweener& tweens = engine.add(std::make_unique<engine::Tweener>());
    TweenerTest() { engine.log().setEcho(false); }
    engine::Scene& scene() { return engine.scenes().active(); }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when a product
        // such as 2.9 * 60 lands just under 174.
        const int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) engine.runFrame(kFrame);
    }
};

TEST_F(TweenerTest, RealTimeTweenIgnoresTheTimeScaleAndGameTimeTweenFollowsIt) {
    auto& real = scene().create("Real");
    auto& game = scene().create("Game");
    // At this scale half a real second is only 0.0005 s of game time, so the game tween covers
    // about 0.005 of its 10 units while the real one covers 5.
    engine.time().timeScale = 0.001f;
    tweens.moveLocalAxis(real, 0, 10.f, 1.f).setIgnoreTimeScale();
    tweens.moveLocalAxis(game, 0, 10.f, 1.f);
    run(0.5f);
    EXPECT_NEAR(real.transform().localPosition().x, 5.f, 0.1f);
    EXPECT_LT(game.transform().localPosition().x, 0.01f);
    run(0.5f);
    EXPECT_FLOAT_EQ(real.transform().localPosition().x, 10.f);
    EXPECT_LT(game.transform().localPosition().x, 0.02f);
}

TEST_F(TweenerTest, DelayedCallFiresInRealTimeWhateverBecameOfThePanelThatAsked) {
    struct Panel : engine::Behaviour {
        int fired = 0;
        void start() override {
            // The callback captures the panel itself, so the panel has to outlive the call. The
            // test only deactivates the object and does not destroy it.
            engine().tweens().delayedCall(3.f, [this] { ++fired; });
        }
    };
    auto& obj = scene().create("passengerpicPanel1");
    auto& panel = obj.add<Panel>();
    engine.runFrame(kFrame);  // start() schedules the call
    obj.setActive(false);
    engine.time().timeScale = 0.001f;
    // 2.9 s and then 3.1 s in total bracket the delay of 3 s, with room for the frame in which the
    // call was scheduled.
    run(2.9f);
    EXPECT_EQ(panel.fired, 0);
    run(0.2f);
    EXPECT_EQ(panel.fired, 1);
    // Another full delay passes, to show that the call does not repeat.
    run(3.f);
    EXPECT_EQ(panel.fired, 1);
}

TEST_F(TweenerTest, DelayedCallCanBeCancelledById) {
    int fired = 0;
    const int id = tweens.delayedCall(1.f, [&] { ++fired; }).id();
    EXPECT_TRUE(tweens.isRunning(id));
    tweens.cancel(id);
    EXPECT_FALSE(tweens.isRunning(id));
    run(2.f);
    EXPECT_EQ(fired, 0);
    tweens.cancel(12345);  // unknown ids are ignored
}

TEST_F(TweenerTest, IdsAreDistinctAndCancelStopsWhereItStands) {
    auto& a = scene().create("A");
    const int id1 = tweens.moveLocalAxis(a, 1, 2.f, 1.f).id();
    // A second tween on the same object, so that cancelling the first by id can be told apart from
    // stopping everything on the object.
    const int id2 = tweens.scale(a, Vec3(2.f), 1.f).id();
    EXPECT_GT(id1, 0);
    EXPECT_NE(id1, id2);
    run(0.5f);
    tweens.cancel(id1);
    const float y = a.transform().localPosition().y;
    run(1.f);
    // The value is compared with the one read at the cancel, so the object neither jumps back to 0
    // nor on to 2.
    EXPECT_FLOAT_EQ(a.transform().localPosition().y, y);
    EXPECT_FLOAT_EQ(a.transform().localScale().x, 2.f);  // the other tween went on
}

TEST_F(TweenerTest, DelayWaitsThenTheTweenStartsFromWhereTheObjectIsThen) {
    auto& sign = scene().create("dollarSign");
    sign.transform().setLocalPosition({0.f, 500.f, 0.f});
    tweens.moveTo(sign, {.y = 0.f, .easeType = Ease::InOutBounce});
    // Neither move gives a time, and the checks rely on a default of one second: this one runs
    // from 2 s to 3 s. Had it taken its start when it was requested, at y = 500, it would be at
    // -250 half-way instead of -500.
    tweens.moveTo(sign, {.y = -1000.f, .delay = 2.f, .easeType = Ease::Linear});
    run(1.f);
    EXPECT_FLOAT_EQ(sign.transform().localPosition().y, 0.f);
    run(1.5f);  // half-way through the second move, which started at 0
    EXPECT_NEAR(sign.transform().localPosition().y, -500.f, 20.f);
    run(0.5f);
    EXPECT_FLOAT_EQ(sign.transform().localPosition().y, -1000.f);
}

TEST_F(TweenerTest, TableStyleMovesOnlyTheNamedAxesAndStopAllStopsOnlyTableTweens) {
    auto& t = scene().create("passengerDropTime");
    t.transform().setLocalPosition({1.f, 2.f, 3.f});
    // Only x is named. It goes from 1 to 11 and so passes 6 after one of its two seconds, while y
    // must stay at 2.
    tweens.moveTo(t, {.x = 11.f, .time = 2.f, .easeType = Ease::Linear});
    // Started by the other kind of call, so stopAll must leave it alone and z still goes from 3 to
    // 13.
    const int byId = tweens.moveLocalAxis(t, 2, 13.f, 2.f).id();
    run(1.f);
    EXPECT_NEAR(t.transform().localPosition().x, 6.f, 0.1f);
    EXPECT_FLOAT_EQ(t.transform().localPosition().y, 2.f);
    tweens.stopAll(t);
    const float x = t.transform().localPosition().x;
    run(1.f);
    EXPECT_FLOAT_EQ(t.transform().localPosition().x, x);
    EXPECT_FLOAT_EQ(t.transform().localPosition().z, 13.f);
    EXPECT_FALSE(tweens.isRunning(byId));  // ended by itself
}

TEST_F(TweenerTest, PingPongSwingsBetweenStartAndTargetForever) {
    auto& o = scene().create("O");
    tweens.moveLocalAxis(o, 1, 2.f, 1.f).setLoopPingPong();
    run(1.f);
    EXPECT_NEAR(o.transform().localPosition().y, 2.f, 1e-3f);
    run(0.5f);
    EXPECT_NEAR(o.transform().localPosition().y, 1.f, 0.05f);
    run(0.5f);
    EXPECT_NEAR(o.transform().localPosition().y, 0.f, 1e-3f);
    // A swing out and back takes 2 s, so ten more seconds are five whole cycles and y is at 0
    // again.
    run(10.f);
    EXPECT_NEAR(o.transform().localPosition().y, 0.f, 1e-3f);
    // A loop without a count does not finish, so the tween is still held.
    EXPECT_EQ(tweens.count(), 1u);
}

TEST_F(TweenerTest, CountedPingPongEndsWhereItBeganAndCompletes) {
    auto& o = scene().create("O");
    int done = 0;
    // The count of 2 means single legs, not round trips: 0.5 s out and 0.5 s back, complete after
    // one second.
    tweens.moveLocalAxis(o, 0, 4.f, 0.5f).setLoop(engine::LoopType::PingPong, 2).setOnComplete([&] {
        ++done;
    });
    run(0.5f);
    EXPECT_NEAR(o.transform().localPosition().x, 4.f, 1e-3f);
    run(0.6f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0.f);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenerTest, ColourAndPlainValueTweens) {
    auto& image = scene().create("passengerDropTime").add<engine::Image>();
    tweens.colour(image, {1.f, 0.f, 0.f, 1.f}, 1.f);
    float last = -1.f;
    tweens.value(10.f, 20.f, 1.f, [&](float v) { last = v; }).setEase(Ease::InQuad);
    run(0.5f);
    EXPECT_NEAR(image.colour.g, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(image.colour.r, 1.f);
    // InQuad at half time is 0.25, so the value is 10 + 10 * 0.25 = 12.5; a linear curve would
    // give 15.
    EXPECT_NEAR(last, 12.5f, 0.2f);
    // Runs slightly past the end, so the exact comparisons below check that the last step lands on
    // the target and does not overshoot it.
    run(0.55f);
    EXPECT_EQ(image.colour, engine::Vec4(1.f, 0.f, 0.f, 1.f));
    EXPECT_FLOAT_EQ(last, 20.f);
}

TEST_F(TweenerTest, RestartJumpsBackToTheStart) {
    auto& o = scene().create("O");
    tweens.scale(o, Vec3(4.f), 1.f).setLoopRestart();
    // The second run starts again from scale 1: 1 + 3 * 0.25 = 1.75.
    run(1.25f);
    EXPECT_NEAR(o.transform().localScale().x, 1.75f, 0.05f);  // a quarter into the second run
}

TEST_F(TweenerTest, OnCompleteRunsOnceAndMayStartTheNextTween) {
    auto& o = scene().create("O");
    int done = 0;
    tweens.scale(o, Vec3(0.5f), 0.5f).setOnComplete([&] {
        ++done;
        // Starts a tween from inside a completion callback, so the tweener must cope with its list
        // growing while it is finishing another tween. The new one has no callback, which is why
        // done stays at 1.
        tweens.scale(o, Vec3(1.f), 0.5f);
    });
    run(0.6f);
    EXPECT_EQ(done, 1);
    run(0.6f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.f);
}

TEST_F(TweenerTest, TweenOfADestroyedObjectEndsQuietly) {
    // Two like tweens: the one whose object stays completes, the other's object is destroyed
    // half-way and its tween ends without its on-complete.
    auto& kept = scene().create("Kept");
    auto& o = scene().create("O");
    int keptDone = 0, done = 0;
    tweens.scale(kept, Vec3(2.f), 1.f).setOnComplete([&] { ++keptDone; });
    tweens.scale(o, Vec3(2.f), 1.f).setOnComplete([&] { ++done; });
    run(0.3f);
    const float grown = o.transform().localScale().x;
    EXPECT_GT(grown, 1.f);
    EXPECT_LT(grown, 2.f);
    // Both tweens are still alive just before the destroy, so the later count of 0 is not the
    // result of an early end.
    EXPECT_EQ(tweens.count(), 2u);
    scene().destroy(o);
    run(1.f);
    EXPECT_EQ(keptDone, 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenerTest, RotationTakesTheShorterWayAndPunchReturnsToTheStart) {
    auto& door = scene().create("gate");
    door.transform().setLocalEulerAngles({0.f, 350.f, 0.f});
    // From 350 to 10 degrees is 20 degrees through 360, so half-way is 0. The long way round would
    // be at 180.
    tweens.rotateLocal(door, {0.f, 10.f, 0.f}, 1.f);
    run(0.5f);
    const float yaw = door.transform().localEulerAngles().y;
    // An angle next to 0 may read as just under 360 or just above 0, so both sides are accepted.
    EXPECT_TRUE(yaw > 359.f || yaw < 1.f) << yaw;

    auto& cash = scene().create("insuficientCash");
    // The punch on z is 0, so z has to stay at 1 while x swings out and returns.
    tweens.punchScale(cash, {1.5f, 1.5f, 0.f}, 1.f);
    float widest = 1.f;
    for (int i = 0; i < 60; ++i) {
        engine.runFrame(kFrame);
        // Sampled after each frame, because the widest point lies within the run and the end value
        // alone would not show it.
        widest = std::max(widest, cash.transform().localScale().x);
    }
    EXPECT_GT(widest, 1.5f);
    EXPECT_FLOAT_EQ(cash.transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(cash.transform().localScale().z, 1.f);
}

TEST_F(TweenerTest, SlideUsesTheSpringInRealTimeAndCrossFadeLeavesTheColour) {
    auto& banner = scene().create("passengerlost");
    auto& rect = banner.add<engine::RectTransform>();
    rect.setAnchoredPosition({-2000.f, 0.f});
    // With game time almost stopped, the slide can finish within 60 frames only if it runs in real
    // time.
    engine.time().timeScale = 0.001f;
    engine::slideIn(tweens, rect);
    float furthest = -2000.f;
    for (int i = 0; i < 60; ++i) {
        engine.runFrame(kFrame);
        furthest = std::max(furthest, rect.anchoredPosition().x);
    }
    // The spring peaks about 8.4% past its target, which on a path of 2000 is roughly 168, well
    // over 100.
    EXPECT_GT(furthest, 100.f);  // the spring overshoots
    EXPECT_FLOAT_EQ(rect.anchoredPosition().x, 0.f);

    auto& image = scene().create("splash").add<engine::Image>();
    image.colour = {1.f, 0.f, 0.f, 1.f};
    image.setRenderedAlpha(0.f);
    // The time scale is still 0.001, so the fade must use real time too. It changes the rendered
    // alpha only and leaves the alpha in colour at 1.
    engine::crossFadeAlpha(image, 1.f, 0.5f, true);
    run(0.25f);
    EXPECT_NEAR(image.renderedAlpha(), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(image.colour.a, 1.f);
    run(0.3f);
    EXPECT_FLOAT_EQ(image.renderedAlpha(), 1.f);
}

TEST_F(TweenerTest, SlideOfAnObjectWithoutRectangleLogsAndStartsNothing) {
    auto& o = scene().create("goodJob");
    // Real ids are greater than 0, so 0 tells the caller that no tween was started.
    EXPECT_EQ(engine::slideOut(tweens, o).id(), 0);
    EXPECT_TRUE(engine.log().contains("goodJob: missing screen rectangle"));
    EXPECT_EQ(tweens.count(), 0u);
}

}  // namespace
