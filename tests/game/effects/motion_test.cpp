/*
 * Checks the behaviours that spin, swing or pulse an object, and the logo link. Each test adds a
 * behaviour to an object, sets its fields, steps the fixed clock and reads the local transform.
 * Several set the time scale to 0.001 to tell the behaviours that run in real time from those that
 * follow game time. The pulsing ones are judged by the smallest and largest scale over a run of
 * frames, so their exact phase does not matter.
 */
#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "effects_fixture.h"
#include "engine/core/scene_object.h"
#include "game/effects/animation_script.h"
#include "game/effects/bubble_effect.h"
#include "game/effects/bubble_effect_big.h"
#include "game/effects/bubble_fast.h"
#include "game/effects/horizontal_movement.h"
#include "game/effects/horizontal_rotation.h"
#include "game/effects/object_rotation.h"
#include "game/effects/url_logo.h"
#include "game/effects/vertical_movement.h"
#include "game/effects/vertical_rotation.h"

using engine::Vec3;

namespace {

struct MotionTest : EffectsFixture {
    engine::SceneObject& obj = scene().create("Prop");
    float scaleX() const { return obj.transform().localScale().x; }
    // Smallest and largest x scale over the next n frames.
    std::pair<float, float> scaleRange(int n) {
        // Both start far outside the scales used here, so the first frame replaces them.
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < n; ++i) {
            engine.runFrame(kFrame);
            lo = std::min(lo, scaleX());
            hi = std::max(hi, scaleX());
        }
        return {lo, hi};
    }
};

TEST_F(MotionTest, ObjectRotationTurnsAQuarterPerSecondAndNearlyStopsWhenPaused) {
    auto& spin = obj.add<ObjectRotation>();
    spin.speed = 90.f;
    spin.y = true;
    run(1.f);
    // One frame turns 1.5 degrees, so the tolerance of 2 allows for being a frame early or late.
    EXPECT_NEAR(obj.transform().localEulerAngles().y, 90.f, 2.f);
    engine.time().timeScale = 0.001f;
    // At a thousandth of normal speed this second adds only about 0.09 degrees.
    run(1.f);
    EXPECT_NEAR(obj.transform().localEulerAngles().y, 90.f, 2.f);
}

TEST_F(MotionTest, ObjectRotationAppliesXThenYThenZInItsOwnAxes) {
    auto& spin = obj.add<ObjectRotation>();
    spin.speed = 1800.f;  // one frame: a 30 degree turn about each axis
    spin.x = spin.y = spin.z = true;
    engine.runFrame(kFrame);
    const float r = glm::radians(30.f);
    // Each further turn is multiplied on the right, which applies it about the axes as already
    // turned: x first, then the new y, then the new z.
    const engine::Quat expected = glm::angleAxis(r, engine::kRight) * glm::angleAxis(r, engine::kUp) *
                                  glm::angleAxis(r, engine::kForward);
    const engine::Quat wrongOrder = glm::angleAxis(r, engine::kForward) * glm::angleAxis(r, engine::kUp) *
                                    glm::angleAxis(r, engine::kRight);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(obj.transform().localRotation(), expected)), 1.f, 1e-5f);
    // Guards the test itself: if both orders gave nearly the same rotation, the check above could
    // not tell them apart.
    EXPECT_LT(std::fabs(glm::dot(expected, wrongOrder)), 0.999f);  // the order is observable
}

TEST_F(MotionTest, HorizontalRotationSwingsInRealTimeAndASecondEnableGoesNoFurther) {
    engine.time().timeScale = 0.001f;
    scene().beginBatch();  // as a scene build: fields set before the first enable
    auto& door = obj.add<HorizontalRotation>();
    door.value = 80.f;
    scene().endBatch();
    // The full 80 degrees are reached although game time has hardly moved, so the swing runs on
    // real time.
    run(1.05f);
    EXPECT_NEAR(obj.transform().localEulerAngles().y, 80.f, 1e-2f);
    door.setEnabled(false);
    // If the value were added to the present angle at each enable, the door would end at 160
    // degrees instead of 80.
    door.setEnabled(true);
    run(1.05f);
    EXPECT_NEAR(obj.transform().localEulerAngles().y, 80.f, 1e-2f);
}

TEST_F(MotionTest, VerticalMovementWaitsItsDelayThenSwingsForever) {
    auto& swing = obj.add<VerticalMovement>();
    swing.axis = "y";
    swing.value = 2.f;
    swing.time = 1.f;
    swing.delay = 0.5f;
    // A linear ease makes the half-way value predictable: 0.5 s into a 1 s swing of 2 is 1.
    swing.easeType = engine::Ease::Linear;
    run(0.45f);
    EXPECT_FLOAT_EQ(obj.transform().localPosition().y, 0.f);
    run(0.55f);  // 0.5 s into the first swing
    EXPECT_NEAR(obj.transform().localPosition().y, 1.f, 0.05f);
    run(0.5f);
    EXPECT_NEAR(obj.transform().localPosition().y, 2.f, 0.05f);
    // 2.5 s in all: the delay, one swing out to 2 and one back to 0.
    run(1.f);
    EXPECT_NEAR(obj.transform().localPosition().y, 0.f, 0.05f);
}

TEST_F(MotionTest, TheThreeSwingNamesAndAnimationScriptMoveTheirAxis) {
    auto& a = scene().create("A");
    auto& b = scene().create("B");
    auto& c = scene().create("C");
    auto& d = scene().create("D");
    auto& s1 = a.add<VerticalRotation>();
    auto& s2 = b.add<HorizontalMovement>();
    auto& s3 = c.add<VerticalMovement>();
    // The three types share the LocalSwing base, so the casts give the list one element type and
    // the same fields can be set on each.
    for (LocalSwing* s :
         {static_cast<LocalSwing*>(&s1), static_cast<LocalSwing*>(&s2), static_cast<LocalSwing*>(&s3)}) {
        s->axis = "x";
        s->value = 3.f;
        s->time = 1.f;
    }
    // Its duration is left at the default, which has to bring it to -4 within the second that
    // follows.
    auto& anim = d.add<AnimationScript>();
    anim.axis = "z";
    anim.value = -4.f;
    run(1.f);
    for (auto* o : {&a, &b, &c}) EXPECT_NEAR(o->transform().localPosition().x, 3.f, 0.05f) << o->name();
    EXPECT_NEAR(d.transform().localPosition().z, -4.f, 0.05f);
    EXPECT_EQ(a.transform().localEulerAngles(), Vec3(0.f));  // VerticalRotation moves, it does not turn
    auto& bad = scene().create("Bad").add<AnimationScript>();
    // An axis that is not recognised is reported in the log with the object's name and the value
    // given.
    bad.axis = "w";
    engine.runFrame(kFrame);
    EXPECT_TRUE(engine.log().contains("Bad: missing axis \"w\""));
}

TEST_F(MotionTest, BubbleFastResumesFromTheScaleItWasStoppedAt) {
    auto& pulse = obj.add<BubbleFast>();
    run(0.1f);  // half-way through the first shrink
    pulse.setEnabled(false);
    const float reached = scaleX();
    EXPECT_LT(reached, 0.995f);
    EXPECT_GT(reached, 0.985f);
    run(1.f);
    EXPECT_FLOAT_EQ(scaleX(), reached);
    pulse.setEnabled(true);
    // The scale at the moment of enabling becomes the new top of the pulse: stopped near 0.99, it
    // now swings between 0.99 and about 0.97 rather than returning to 1.
    const auto [lo, hi] = scaleRange(120);
    EXPECT_NEAR(hi, reached, 1e-4f);
    EXPECT_NEAR(lo, reached * 0.98f, 1e-3f);
}

TEST_F(MotionTest, BubbleFastIsRealTime) {
    engine.time().timeScale = 0.001f;
    obj.add<BubbleFast>();
    const auto [lo, hi] = scaleRange(60);
    EXPECT_NEAR(lo, 0.98f, 1e-3f);
    EXPECT_NEAR(hi, 1.f, 1e-3f);
}

TEST_F(MotionTest, BubbleEffectOutlivesItsDisableAndStopsWhenItsTweenIsCancelled) {
    auto& pulse = obj.add<bubbleEffect>();
    engine.runFrame(kFrame);
    EXPECT_EQ(bubbleEffect::instance.get(), &pulse);
    // Disabling the behaviour leaves its tween running, so the full range from 0.92 to 1 is still
    // seen.
    pulse.setEnabled(false);
    const auto [lo, hi] = scaleRange(150);
    EXPECT_NEAR(lo, 0.92f, 1e-3f);
    EXPECT_NEAR(hi, 1.f, 1e-3f);
    // The static instance still points to the disabled behaviour, and its id is the handle that
    // really stops the pulse.
    tweens.cancel(bubbleEffect::instance->id);
    const float at = scaleX();
    run(2.f);
    EXPECT_FLOAT_EQ(scaleX(), at);

    auto& other = scene().create("Clock").add<bubbleEffect>();
    engine.runFrame(kFrame);
    // The behaviour started last takes over the shared instance.
    EXPECT_EQ(bubbleEffect::instance.get(), &other);
}

TEST_F(MotionTest, BubbleEffectBigSwellsFourfoldAndRestarts) {
    auto& swell = obj.add<bubbleEffectBig>();
    // One rise lasts about 60 frames, so 59 stop just before the top and the two after them fall
    // into the next rise.
    const auto [lo, hi] = scaleRange(59);
    EXPECT_GT(hi, 3.9f);
    EXPECT_GE(lo, 1.f);
    frames(2);
    EXPECT_LT(scaleX(), 1.1f);  // jumped back to the start
    swell.setEnabled(false);
    const float at = scaleX();
    run(1.f);
    EXPECT_FLOAT_EQ(scaleX(), at);
}

TEST_F(MotionTest, UrlLogoOpensTheLogoLinkFromTheSettings) {
    auto& logo = obj.add<Url_Logo>();
    // Without the setting a click opens nothing and leaves a log line; the fake platform records
    // the addresses it is asked to open.
    logo.OnClickLogo();
    EXPECT_TRUE(platform.openedUrls().empty());
    EXPECT_TRUE(engine.log().contains("Prop: missing setting LogoUrl"));
    engine.settings().set(Url_Logo::kSetting, "https://example.com/maker");
    logo.OnClickLogo();
    ASSERT_EQ(platform.openedUrls().size(), 1u);
    EXPECT_EQ(platform.openedUrls()[0], "https://example.com/maker");
}

}  // namespace
