/*
 * Checks that the gas button shakes the camera on the first press only, until the scene is loaded
 * again. The fixture registers a small scene with a camera and a button and load() builds it. The
 * tests press through the UI system or the keyboard, step the clock, then read the shaker's count
 * and the Shaker entry of the store, which serves as the latch.
 */
#include "game/effects/camera_shaker_on_gas.h"

#include "effects_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/tween/camera_shaker.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/keys.h"

namespace {

struct ShakeOnGasTest : EffectsFixture {
    // Read each time the scene is built, so a change takes effect at the next load().
    bool withShaker = true;
    ShakeOnGasTest() {
        engine.scenes().registerScene("Game Play", 2, [this](engine::Scene& s) {
            auto& cam = s.create("Main Camera");
            if (withShaker) cam.add<engine::CameraShaker>();
            auto& canvas = s.create("Canvas");
            canvas.add<engine::Canvas>();
            auto& gas = s.create("Gas", &canvas);
            gas.add<engine::RectTransform>().place({500.f, -250.f}, {120.f, 120.f});
            gas.add<engine::Image>();
            gas.add<CameraShakerOnGas>();
        });
        load();
    }
    void load() {
        engine.scenes().loadScene("Game Play");
        engine.runFrame(kFrame);
        engine.runFrame(kFrame);
    }
    engine::SceneObject& gas() { return *scene().find("Canvas/Gas"); }
    engine::CameraShaker* shaker() { return engine::CameraShaker::find(engine); }
};

TEST_F(ShakeOnGasTest, FirstPressShakesOnceLaterPressesDoNothingUntilTheSceneReloads) {
    EXPECT_EQ(store.get(keys::Shaker), 0);
    ASSERT_TRUE(ui.press(gas()));
    EXPECT_TRUE(gas().get<CameraShakerOnGas>()->pressing);
    engine.runFrame(kFrame);
    EXPECT_EQ(shaker()->activeShakes(), 1u);
    EXPECT_EQ(store.get(keys::Shaker), 1);
    run(1.f);  // held: nothing more
    ui.release(gas());
    EXPECT_FALSE(gas().get<CameraShakerOnGas>()->pressing);
    // Two seconds let the first shake die away, so a nonzero count after the second press could
    // only come from a new shake.
    run(2.f);
    EXPECT_EQ(shaker()->activeShakes(), 0u);
    ui.press(gas());
    run(0.5f);
    EXPECT_EQ(shaker()->activeShakes(), 0u);
    ui.release(gas());

    load();  // the latch is cleared by the new scene
    EXPECT_EQ(store.get(keys::Shaker), 0);
    ui.press(gas());
    engine.runFrame(kFrame);
    EXPECT_EQ(shaker()->activeShakes(), 1u);
}

TEST_F(ShakeOnGasTest, KeyboardThrottleCountsAsAPress) {
    engine.input().injectKeyDown(engine::Key::Up);
    engine.runFrame(kFrame);
    EXPECT_EQ(shaker()->activeShakes(), 1u);
    EXPECT_EQ(store.get(keys::Shaker), 1);
}

TEST_F(ShakeOnGasTest, WithoutAShakerThePressChangesNothing) {
    // The constructor has already built the scene with a shaker, so it takes a second load to get
    // one without.
    withShaker = false;
    load();
    ui.press(gas());
    run(0.5f);
    EXPECT_EQ(shaker(), nullptr);
    // The latch stays 0: a press that shook nothing does not use up the first shake.
    EXPECT_EQ(store.get(keys::Shaker), 0);
}

}  // namespace
