/*
 * Runs the fade components frame by frame and reads back the alpha their images are drawn with.
 * The tests put the component on one object and its image on another, fill in the fields before
 * the first frame runs, then advance the engine and compare alpha, the panel's active state and
 * the current scene. The fixture registers a tiny level scene that counts its builds, so a load
 * shows up as more than a change of name.
 */
#include "engine/tween/fade.h"

#include "effects_fixture.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/effects/fade_in.h"
#include "game/effects/fade_out.h"
#include "game/effects/follow_fade.h"

namespace {

struct FadeTest : EffectsFixture {
    int built = 0;
    FadeTest() {
        engine.scenes().registerScene("Level Selection", 3, [this](engine::Scene& s) {
            ++built;
            s.create("LevelsRoot");
        });
        // Loading takes a single frame here, so the timing checks measure the fade's own delay.
        engine.scenes().setLoadFrames(1);
    }
};

TEST_F(FadeTest, FadeInFromAPausedMissionFadesAtNormalSpeedAndLoadsAtOnePointOneSeconds) {
    engine.time().timeScale = 0.001f;
    auto& panel = scene().create("FadePanel");
    auto& image = panel.add<engine::Image>();
    panel.setActive(false);
    auto& fade = scene().create("Fader").add<FadeIn>();
    fade.splashImage = &image;
    fade.loadLevel = "Level Selection";
    fade.time = 0.5f;
    // One frame must restore the time scale: at 0.001 a half-second fade in scaled time would last
    // 500 s.
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(engine.time().timeScale, 1.f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_LT(image.renderedAlpha(), 0.1f);
    run(0.5f);
    EXPECT_FLOAT_EQ(image.renderedAlpha(), 1.f);
    frames(64 - 31);  // 64 frames in: 1.05 s after the fade began
    EXPECT_EQ(built, 0);
    EXPECT_EQ(scene().name(), "");
    // Now 68 frames in, 67 / 60 = 1.117 s after the fade began, just past the 1.1 s mark.
    frames(4);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(scene().name(), "Level Selection");
}

TEST_F(FadeTest, FadeOutUncoversThenSwitchesThePanelOff) {
    auto& panel = scene().create("FadePanel");
    auto& image = panel.add<engine::Image>();
    auto& fade = scene().create("Fader").add<FadeOut>();
    fade.splashImage = &image;
    fade.time = 1.f;
    run(0.5f);
    // The tolerance of 0.05 is three frames' worth of a one-second fade at 60 frames a second.
    EXPECT_NEAR(image.renderedAlpha(), 0.5f, 0.05f);
    EXPECT_TRUE(panel.activeSelf());
    run(0.55f);
    EXPECT_FLOAT_EQ(image.renderedAlpha(), 0.f);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(FadeTest, FadeOutWithTimeZeroSwitchesOffOnTheNextFrame) {
    auto& panel = scene().create("FadePanel");
    auto& image = panel.add<engine::Image>();
    auto& fade = scene().create("Fader").add<FadeOut>();
    fade.splashImage = &image;
    fade.time = 0.f;
    engine.runFrame(kFrame);
    // Even with no time to wait, the first frame leaves the panel on; the switch-off comes one
    // frame later.
    EXPECT_TRUE(panel.activeSelf());
    engine.runFrame(kFrame);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(FadeTest, MissingImageIsLoggedAndTheLoadStillHappens) {
    auto& fade = scene().create("Fader").add<FadeIn>();
    fade.loadLevel = "Level Selection";
    run(1.2f);
    // The message starts with the name of the object that holds the component.
    EXPECT_TRUE(engine.log().contains("Fader: missing splashImage"));
    EXPECT_EQ(built, 1);
}

// A caption on a cut-scene's panel: its picture and its text (a level down) come and go with
// the panel's own cross-fade, and what lies beside the caption is left alone.
TEST_F(FadeTest, ACaptionFadesInAndOutWithItsPanel) {
    auto& panel = scene().create("Panel");
    auto& image = panel.add<engine::Image>();
    image.setRenderedAlpha(0.f);
    auto& caption = scene().create("Caption", &panel);
    auto& badge = caption.add<engine::Image>();
    auto& text = scene().create("Text", &caption).add<engine::Text>();
    caption.add<FollowFade>().source = &image;
    // A child of the panel but not of the caption, so it must keep its full alpha throughout.
    auto& beside = scene().create("Beside", &panel).add<engine::Image>();
    engine.runFrame(kFrame);
    EXPECT_FLOAT_EQ(badge.renderedAlpha(), 0.f);
    EXPECT_FLOAT_EQ(text.renderedAlpha(), 0.f);

    engine::crossFadeAlpha(image, 1.f, 0.5f, false);
    run(0.25f);
    EXPECT_GT(image.renderedAlpha(), 0.3f);
    EXPECT_LT(image.renderedAlpha(), 0.7f);
    // Exact equality: the followers take the source's alpha in the same frame, not one frame late.
    EXPECT_FLOAT_EQ(badge.renderedAlpha(), image.renderedAlpha());
    EXPECT_FLOAT_EQ(text.renderedAlpha(), image.renderedAlpha());
    run(0.3f);
    EXPECT_FLOAT_EQ(text.renderedAlpha(), 1.f);

    engine::crossFadeAlpha(image, 0.f, 0.8f, false);
    run(0.9f);
    EXPECT_FLOAT_EQ(badge.renderedAlpha(), 0.f);
    EXPECT_FLOAT_EQ(text.renderedAlpha(), 0.f);
    EXPECT_FLOAT_EQ(beside.renderedAlpha(), 1.f);
}

}  // namespace
