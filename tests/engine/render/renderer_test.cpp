#include "engine/render/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>
#include <iterator>
#include <optional>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/quality.h"
#include "engine/core/scene.h"
#include "engine/net/image_decoder.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/edge_smoothing.h"
#include "engine/render/light.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/point_light.h"
#include "engine/render/post_processing.h"
#include "engine/render/surface_detail.h"
#include "engine/render/text_cache.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/render/xvfb.h"

namespace {

using engine::Vec3;
using engine::Vec4;

constexpr float kSunPitch = 50.f;

struct Pixel {
    int r, g, b;
};

class RendererTest : public rendertest::DisplaySuite {
protected:
    void SetUp() override {
        DisplaySuite::SetUp();
        if (IsSkipped()) return;
        e.log().setEcho(false);
        e.add(std::make_unique<engine::UiSystem>());
    }
    void TearDown() override { EXPECT_FALSE(e.log().contains("GL error")) << "see the log"; }

    bool open() {
        std::string error;
        engine::Renderer::Options o;
        o.vsync = false;
        auto r = engine::Renderer::create(e.log(), o, error);
        if (!r) {
            ADD_FAILURE() << "no renderer: " << error;
            return false;
        }
        renderer = &e.add(std::move(r));
        return true;
    }

    // A black view with a UI canvas over it.
    engine::SceneObject& blackViewWithCanvas() {
        auto& s = e.scenes().active();
        s.create("Camera").add<engine::Camera>().clearColor = Vec4(0.f, 0.f, 0.f, 1.f);
        auto& canvas = s.create("Canvas");
        canvas.add<engine::Canvas>();
        return canvas;
    }
    // A 200 x 200 image centred at `centre` (reference pixels from the bottom left).
    engine::Image& uiImage(const char* name, engine::SceneObject& parent, engine::Vec2 centre) {
        auto& o = e.scenes().active().create(name, &parent);
        auto& rt = o.add<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.f, 0.f};
        rt.size = {200.f, 200.f};
        rt.setAnchoredPosition(centre);
        return o.add<engine::Image>();
    }
    static engine::Sprite bluePicture() {
        auto blue = std::make_shared<engine::Texture>();
        blue->width = blue->height = 1;
        blue->rgba = {0, 0, 255, 255};
        return engine::Sprite::fromTexture(blue);
    }

    // A red box in front of the camera on a grey ground, a floating box with its shadow on
    // the ground behind it, a translucent blue pane, and a green UI panel top left.
    void buildScene() {
        auto& s = e.scenes().active();
        auto& cam = s.create("Camera");
        cam.transform().setPosition({0.f, 6.f, -8.f});
        cam.transform().setEulerAngles({35.f, 0.f, 0.f});
        camera = &cam.add<engine::Camera>();
        camera->clearColor = Vec4(0.2f, 0.4f, 0.8f, 1.f);
        auto& sun = s.create("Sun");
        sun.transform().setEulerAngles({kSunPitch, 0.f, 0.f});  // down and away from the camera
        light = &sun.add<engine::Light>();
        auto shape = [&](const char* name, engine::MeshKind kind, Vec3 at, Vec3 size,
                         Vec4 color) -> engine::MeshRenderer& {
            auto& o = s.create(name);
            o.transform().setPosition(at);
            o.transform().setLocalScale(size);
            return o.add<engine::MeshRenderer>(kind, color);
        };
        shape("Ground", engine::MeshKind::Plane, {0, 0, 0}, {60, 1, 60}, Vec4(0.6f, 0.6f, 0.6f, 1.f))
            .castShadows = false;
        shape("Red", engine::MeshKind::Box, {0, 1, 0}, {2, 2, 2}, Vec4(0.9f, 0.1f, 0.1f, 1.f));
        shape("Floating", engine::MeshKind::Box, {4, 2.5f, 0}, {1.5f, 0.3f, 1.5f},
              Vec4(0.3f, 0.3f, 0.3f, 1.f));
        auto& pane =
            shape("Pane", engine::MeshKind::Box, {-4, 1, 0}, {2, 2, 0.1f}, Vec4(0.1f, 0.2f, 1.f, 0.5f));
        pane.transparent = true;
        shape("Behind pane", engine::MeshKind::Box, {-4, 1, 1.5f}, {2, 2, 0.5f}, Vec4(1.f, 1.f, 0.f, 1.f));

        auto& canvas = s.create("Canvas");
        canvas.add<engine::Canvas>();
        auto& panel = s.create("Panel", &canvas);
        auto& rt = panel.add<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.f, 1.f};
        rt.size = {200.f, 100.f};
        rt.setAnchoredPosition({120.f, -70.f});  // centre at (120, 650) in reference pixels
        auto& image = panel.add<engine::Image>();
        image.colour = Vec4(0.f, 1.f, 0.f, 1.f);
        auto& label = s.create("Label", &panel);
        label.add<engine::RectTransform>().stretchToParent();
        label.add<engine::Text>().setText("Hello");
    }

    // A camera 6 m before the origin, looking along +z at a black background.
    engine::Scene& facingTheOrigin() {
        auto& s = e.scenes().active();
        auto& cam = s.create("Camera");
        cam.transform().setPosition({0.f, 0.f, -6.f});
        camera = &cam.add<engine::Camera>();
        camera->clearColor = Vec4(0.f, 0.f, 0.f, 1.f);
        return s;
    }
    // No sky, and a grey fog from 20 m on.
    static void foggy(engine::Scene& s) {
        auto& air = s.create("Atmosphere").add<engine::Atmosphere>();
        air.sky = false;
        air.fogStart = 20.f;
        air.fogColor = Vec3(0.6f);
    }
    static engine::MeshRenderer& flatBox(engine::Scene& s, Vec3 at, Vec3 size, Vec3 colour) {
        auto& o = s.create("Box");
        o.transform().setPosition(at);
        o.transform().setLocalScale(size);
        auto& r = o.add<engine::MeshRenderer>(engine::MeshKind::Box, Vec4(colour, 1.f));
        r.unlit = true;
        return r;
    }

    std::optional<engine::ImageDecoder::Image> shot() {
        // One file per test process: ctest runs the cases side by side.
        const std::string path = testing::TempDir() + "render_test_" + std::to_string(getpid()) + ".png";
        if (!renderer->screenshot(path)) return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(path.c_str());
        return engine::ImageDecoder::decode(bytes);
    }
    static Pixel at(const engine::ImageDecoder::Image& img, int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                               static_cast<std::size_t>(x)) *
                              4;
        return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
    }
    // Where a world point shows in a 1280 x 720 shot (top-left origin).
    engine::Vec2 project(const Vec3& world) const {
        const Vec4 clip = camera->projectionMatrix(1280.f / 720.f) * camera->viewMatrix() * Vec4(world, 1.f);
        return {(clip.x / clip.w * 0.5f + 0.5f) * 1280.f, (0.5f - clip.y / clip.w * 0.5f) * 720.f};
    }
    Pixel atWorld(const engine::ImageDecoder::Image& img, const Vec3& world) const {
        const engine::Vec2 p = project(world);
        return at(img, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    engine::Engine e{engine::Engine::Config{}};
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
};

TEST_F(RendererTest, ScreenshotShowsTheSceneTheSkyAndTheUiAtEveryQualityLevel) {
    ASSERT_TRUE(open());
    buildScene();
    for (int level = 0; level < 3; ++level) {
        e.quality().setLevel(level);
        e.runFrame(1.f / 60.f);
        const auto img = shot();
        ASSERT_TRUE(img) << "level " << level;
        ASSERT_EQ(img->width, 1280);
        ASSERT_EQ(img->height, 720);
        const Pixel red = atWorld(*img, {0.f, 1.f, -1.f});  // the front face, in the sun
        EXPECT_GT(red.r, 120) << "level " << level;
        EXPECT_LT(red.g, red.r / 2) << "level " << level;
        const Pixel sky = at(*img, 640, 5);
        EXPECT_NEAR(sky.r, 51, 3) << "level " << level;
        EXPECT_NEAR(sky.g, 102, 3) << "level " << level;
        EXPECT_NEAR(sky.b, 204, 3) << "level " << level;
        const Pixel panel = at(*img, 30, 40);  // reference (30, 680): inside the green panel
        EXPECT_EQ(panel.r, 0);
        EXPECT_EQ(panel.g, 255);
        // Through the pane: blue over yellow.
        const Pixel pane = atWorld(*img, {-4.f, 1.f, -0.06f});
        EXPECT_GT(pane.b, 60) << "level " << level;
        EXPECT_GT(pane.r, 60) << "level " << level;
    }
}

TEST_F(RendererTest, TheViewIsDrawnAtThePlayersRenderScale) {
    ASSERT_TRUE(open());
    buildScene();
    struct Case {
        float scale;  // as the slider sets it; below the slider's range it is held at 50 %
        int width, height;
    };
    for (const Case c :
         {Case{0.5f, 640, 360}, Case{1.f, 1280, 720}, Case{0.75f, 960, 540}, Case{0.2f, 640, 360}}) {
        for (int level = 0; level < 3; ++level) {
            e.quality().setLevel(level);
            e.quality().setRenderScale(c.scale);
            e.runFrame(1.f / 60.f);
            EXPECT_EQ(renderer->lastViewWidth(), c.width) << "scale " << c.scale << ", level " << level;
            EXPECT_EQ(renderer->lastViewHeight(), c.height) << "scale " << c.scale << ", level " << level;
        }
        // Whatever the scale, the whole window shows the scene and the UI on top.
        const auto img = shot();
        ASSERT_TRUE(img);
        ASSERT_EQ(img->width, 1280);
        const Pixel red = atWorld(*img, {0.f, 1.f, -1.f});
        EXPECT_GT(red.r, 120) << "scale " << c.scale;
        EXPECT_LT(red.g, red.r / 2) << "scale " << c.scale;
        EXPECT_EQ(at(*img, 30, 40).g, 255) << "scale " << c.scale;
    }
    camera->object().setActive(false);
    e.runFrame(1.f / 60.f);
    EXPECT_EQ(renderer->lastViewWidth(), 0) << "no camera, no view";
}

TEST_F(RendererTest, TheSkyShadesFromTheHorizonToTheColourOverhead) {
    ASSERT_TRUE(open());
    auto& s = e.scenes().active();
    auto& cam = s.create("Camera");
    cam.transform().setEulerAngles({-30.f, 0.f, 0.f});  // looking up: the lowest row is about level
    auto& camera = cam.add<engine::Camera>();
    camera.clearColor = Vec4(0.2f, 0.4f, 0.8f, 1.f);
    auto& air = s.create("Atmosphere").add<engine::Atmosphere>();
    air.sunGlow = 0.f;
    air.sky = false;
    e.runFrame(1.f / 60.f);
    auto flat = shot();
    ASSERT_TRUE(flat);
    // Without the sky, the clear colour all the way up.
    EXPECT_NEAR(at(*flat, 640, 5).b, 204, 3);
    EXPECT_NEAR(at(*flat, 640, 715).b, 204, 3);

    air.sky = true;
    air.skyZenith = Vec3(0.9f, 0.1f, 0.1f);
    e.runFrame(1.f / 60.f);
    const auto img = shot();
    ASSERT_TRUE(img);
    const Pixel top = at(*img, 640, 5), bottom = at(*img, 640, 715);
    EXPECT_GT(top.r, 180);  // near the colour overhead, 60 degrees up
    EXPECT_LT(top.b, 90);
    EXPECT_NEAR(bottom.r, 51, 25);  // near the horizon's
    EXPECT_NEAR(bottom.b, 204, 25);

    // Looking down, with a horizon of its own colour: below the horizon the screen shows that
    // colour, not the camera's clear colour, and above it the sky still shades upwards.
    cam.transform().setEulerAngles({20.f, 0.f, 0.f});
    air.fogColor = Vec3(0.1f, 0.8f, 0.3f);
    e.runFrame(1.f / 60.f);
    const auto down = shot();
    ASSERT_TRUE(down);
    const Pixel low = at(*down, 640, 715), high = at(*down, 640, 5);
    EXPECT_NEAR(low.r, 26, 4);
    EXPECT_NEAR(low.g, 204, 4);
    EXPECT_NEAR(low.b, 77, 4);
    EXPECT_GT(high.r, low.r + 20);  // towards the red overhead
}

// Clouds take the sky overhead as the cover asks, and thin out toward the horizon, where the
// far world fades into the sky's own colour.
TEST_F(RendererTest, CloudsCoverTheSkyOverheadAndThinOutAtTheHorizon) {
    ASSERT_TRUE(open());
    auto& s = e.scenes().active();
    auto& cam = s.create("Camera");
    cam.transform().setEulerAngles({-30.f, 0.f, 0.f});  // looking up: the lowest row is about level
    cam.add<engine::Camera>();
    auto& air = s.create("Atmosphere").add<engine::Atmosphere>();
    air.sunGlow = 0.f;
    air.fogColor = Vec3(0.1f, 0.1f, 0.9f);
    air.skyZenith = Vec3(0.1f, 0.1f, 0.9f);
    air.cloudColor = Vec3(0.9f, 0.1f, 0.1f);
    struct Cover {
        float clouds;
        int redOverheadAtLeast, redOverheadAtMost;
    };
    for (const Cover c : {Cover{0.f, 0, 40}, Cover{1.f, 200, 255}}) {
        SCOPED_TRACE(c.clouds);
        air.clouds = c.clouds;
        e.runFrame(1.f / 60.f);
        const auto img = shot();
        ASSERT_TRUE(img);
        const Pixel overhead = at(*img, 640, 5), horizon = at(*img, 640, 715);
        EXPECT_GE(overhead.r, c.redOverheadAtLeast);
        EXPECT_LE(overhead.r, c.redOverheadAtMost);
        EXPECT_LT(horizon.r, 40) << "no cloud down at the horizon";
        EXPECT_GT(horizon.b, 200);
    }
}

TEST_F(RendererTest, ShadowsFollowTheLightsModeAndTheQualityLevel) {
    ASSERT_TRUE(open());
    buildScene();
    // The floating box's shadow: 2.5 m up, along a sun 50 degrees high.
    const Vec3 underFloating(4.f, 0.f, 2.5f / std::tan(glm::radians(kSunPitch))), openGround(4.f, 0.f, -3.f);
    auto groundContrast = [&](engine::LightShadows mode, int level) {
        light->shadows = mode;
        e.quality().setLevel(level);
        e.runFrame(1.f / 60.f);
        const auto img = shot();
        EXPECT_TRUE(img);
        if (!img) return 0;
        return atWorld(*img, openGround).g - atWorld(*img, underFloating).g;
    };
    EXPECT_GT(groundContrast(engine::LightShadows::Soft, 2), 40);
    EXPECT_GT(groundContrast(engine::LightShadows::Hard, 2), 40);
    EXPECT_LT(std::abs(groundContrast(engine::LightShadows::None, 2)), 6);
    // A level without a shadow map draws none whatever the light asks.
    ASSERT_EQ(engine::QualitySettings::kLevels[0].shadowMapSize, 0);
    EXPECT_LT(std::abs(groundContrast(engine::LightShadows::Soft, 0)), 6);
}

// The still casters' shadows are kept between frames: a caster that starts to move, or
// stops, must take its shadow along, and one switched off must leave none behind.
TEST_F(RendererTest, ShadowsFollowCastersThatMoveStopAndVanish) {
    ASSERT_TRUE(open());
    buildScene();
    e.quality().setLevel(2);
    engine::SceneObject* floating = e.scenes().active().find("Floating");
    ASSERT_NE(floating, nullptr);
    const float back = 2.5f / std::tan(glm::radians(kSunPitch));
    auto shadowAt = [&](float x, const engine::ImageDecoder::Image& img) {
        return atWorld(img, {x, 0.f, -3.f}).g - atWorld(img, {x, 0.f, back}).g;
    };
    for (int i = 0; i < 40; ++i) e.runFrame(1.f / 60.f);  // long enough to count as still
    auto img = shot();
    ASSERT_TRUE(img);
    EXPECT_GT(shadowAt(4.f, *img), 40);
    // It moves 3 m to the right, a little each frame.
    for (int i = 1; i <= 10; ++i) {
        floating->transform().setPosition({4.f + 0.3f * static_cast<float>(i), 2.5f, 0.f});
        e.runFrame(1.f / 60.f);
    }
    img = shot();
    ASSERT_TRUE(img);
    EXPECT_GT(shadowAt(7.f, *img), 40) << "the shadow went along";
    EXPECT_LT(std::abs(shadowAt(4.f, *img)), 6) << "nothing left where it stood";
    // It stands still until it counts as still again.
    for (int i = 0; i < 60; ++i) e.runFrame(1.f / 60.f);
    img = shot();
    ASSERT_TRUE(img);
    EXPECT_GT(shadowAt(7.f, *img), 40);
    EXPECT_LT(std::abs(shadowAt(4.f, *img)), 6);
    floating->setActive(false);
    e.runFrame(1.f / 60.f);
    img = shot();
    ASSERT_TRUE(img);
    EXPECT_LT(std::abs(shadowAt(7.f, *img)), 6) << "switched off: no shadow";
}

// An additive object adds its colour to what lies behind it, as light falls on a surface:
// where two overlap both add, black adds nothing, and far in the fog it fades to nothing
// instead of into the fog's colour.
TEST_F(RendererTest, AdditiveObjectsAddTheirColourAndFadeToNothingInTheFog) {
    ASSERT_TRUE(open());
    engine::Scene& s = facingTheOrigin();
    foggy(s);
    auto box = [&](Vec3 at, Vec3 size, Vec3 colour, bool additive) {
        flatBox(s, at, size, colour).additive = additive;
    };
    box({0.f, 0.f, 1.f}, {8.f, 4.f, 0.2f}, Vec3(0.3f), false);  // the wall
    box({-1.f, 0.5f, 0.f}, {2.f, 1.f, 0.1f}, {0.4f, 0.f, 0.f}, true);
    box({0.5f, 0.5f, -0.2f}, {2.f, 1.f, 0.1f}, {0.f, 0.3f, 0.f}, true);
    box({0.f, -1.f, 0.f}, {2.f, 1.f, 0.1f}, Vec3(0.f), true);
    // Far in the fog, above the near wall: a wall, and in front of it a bright additive box.
    box({0.f, 170.f, 388.f}, {120.f, 40.f, 1.f}, Vec3(0.3f), false);
    box({0.f, 170.f, 383.f}, {30.f, 20.f, 1.f}, Vec3(0.8f), true);
    e.quality().setLevel(2);  // draws to 400 m
    e.runFrame(1.f / 60.f);
    const auto img = shot();
    ASSERT_TRUE(img);
    const Pixel wall = atWorld(*img, {2.5f, -1.5f, 0.85f}), red = atWorld(*img, {-1.5f, 0.5f, -0.1f}),
                both = atWorld(*img, {-0.3f, 0.5f, -0.3f}), black = atWorld(*img, {0.f, -1.f, -0.1f});
    EXPECT_NEAR(wall.r, 77, 4);
    EXPECT_NEAR(red.r, 179, 5);
    EXPECT_NEAR(red.g, 77, 4);
    EXPECT_NEAR(both.r, 179, 5);
    EXPECT_NEAR(both.g, 153, 5);
    EXPECT_NEAR(black.r, wall.r, 2);
    EXPECT_NEAR(black.g, wall.g, 2);
    const Pixel farWall = atWorld(*img, {45.f, 170.f, 387.f}), farLight = atWorld(*img, {0.f, 170.f, 382.f});
    EXPECT_GT(farWall.r, 120) << "the far wall has faded into the fog";
    EXPECT_NEAR(farLight.r, farWall.r, 14) << "the far light adds next to nothing";
}

// A multiplied object scales what lies behind it, as a shade under a car darkens the road: white
// changes nothing, and far in the fog it fades to no change. A stand-in for shadows is drawn
// only at a level without a shadow map.
TEST_F(RendererTest, MultipliedObjectsShadeWhatLiesBehindAndStandInsOnlyWithoutShadows) {
    ASSERT_TRUE(open());
    engine::Scene& s = facingTheOrigin();
    auto& sun = s.create("Sun");
    sun.transform().setEulerAngles({kSunPitch, 0.f, 0.f});
    sun.add<engine::Light>().shadows = engine::LightShadows::Soft;
    foggy(s);
    auto box = [&](Vec3 at, Vec3 size, Vec3 colour, bool multiplied) -> engine::MeshRenderer& {
        engine::MeshRenderer& r = flatBox(s, at, size, colour);
        r.multiplied = multiplied;
        r.castShadows = false;
        return r;
    };
    box({0.f, 0.f, 1.f}, {8.f, 4.f, 0.2f}, Vec3(0.6f), false);  // the wall
    box({-1.5f, 0.5f, 0.f}, {1.5f, 1.f, 0.1f}, {0.5f, 0.25f, 1.f}, true);
    box({1.5f, 0.5f, 0.f}, {1.5f, 1.f, 0.1f}, Vec3(1.f), true);
    box({0.f, -1.f, 0.f}, {1.5f, 1.f, 0.1f}, Vec3(0.5f), true).onlyWithoutShadows = true;
    // Far in the fog, above the near wall: a wall, and in front of it a dark multiplied box.
    box({0.f, 170.f, 388.f}, {120.f, 40.f, 1.f}, Vec3(0.3f), false);
    box({0.f, 170.f, 383.f}, {30.f, 20.f, 1.f}, Vec3(0.1f), true);
    const auto frame = [&](int level) {
        e.quality().setLevel(level);
        e.runFrame(1.f / 60.f);
        return shot();
    };
    const auto shadowed = frame(2);  // draws to 400 m, with a shadow map
    ASSERT_TRUE(shadowed);
    const Pixel wall = atWorld(*shadowed, {3.f, -1.5f, 0.85f}),
                shaded = atWorld(*shadowed, {-1.5f, 0.5f, -0.1f}),
                white = atWorld(*shadowed, {1.5f, 0.5f, -0.1f}),
                standIn = atWorld(*shadowed, {0.f, -1.f, -0.1f});
    EXPECT_NEAR(wall.r, 153, 4);
    EXPECT_NEAR(shaded.r, 77, 4);
    EXPECT_NEAR(shaded.g, 38, 4);
    EXPECT_NEAR(shaded.b, wall.b, 2);
    EXPECT_NEAR(white.r, wall.r, 2);
    EXPECT_NEAR(standIn.r, wall.r, 2) << "a stand-in for shadows is not drawn where there are shadows";
    const Pixel farWall = atWorld(*shadowed, {45.f, 170.f, 387.f}),
                farShade = atWorld(*shadowed, {0.f, 170.f, 382.f});
    EXPECT_GT(farWall.r, 120) << "the far wall has faded into the fog";
    EXPECT_NEAR(farShade.r, farWall.r, 14) << "the far shade takes next to nothing";
    const auto plain = frame(0);  // no shadow map
    ASSERT_TRUE(plain);
    EXPECT_NEAR(atWorld(*plain, {0.f, -1.f, -0.1f}).r, 77, 4)
        << "without shadows the stand-in shades the wall";
}

// A mesh's vertex colours multiply the renderer's colour, lit or unlit, blended between the
// corners; a mesh that has none (every built-in one) shows the renderer's colour as it is.
TEST_F(RendererTest, VertexColoursMultiplyTheObjectsColour) {
    ASSERT_TRUE(open());
    engine::Scene& s = facingTheOrigin();
    auto& sun = s.create("Sun");
    sun.transform().setEulerAngles({20.f, 0.f, 0.f});  // down and away: it lights the faces we see
    s.create("Atmosphere").add<engine::Atmosphere>().sky = false;
    auto box = [&](Vec3 at, Vec4 colour, bool unlit, std::shared_ptr<const engine::Mesh> mesh) {
        auto& o = s.create("Box");
        o.transform().setPosition(at);
        o.transform().setLocalScale({2.f, 1.f, 0.2f});
        auto& r = o.add<engine::MeshRenderer>(engine::MeshKind::Box, colour);
        r.unlit = unlit;
        if (mesh) r.setMesh(std::move(mesh));
    };
    // Red along its left end, blue along its right, under a colour that halves the blue.
    engine::Mesh fade = engine::MeshFactory::box();
    for (auto& v : fade.vertices) v.color = v.position.x < 0.f ? Vec3(1.f, 0.f, 0.f) : Vec3(0.f, 0.f, 1.f);
    box({0.f, 1.f, 0.f}, Vec4(1.f, 1.f, 0.5f, 1.f), true, std::make_shared<const engine::Mesh>(fade));
    box({0.f, -0.4f, 0.f}, Vec4(0.f, 1.f, 0.f, 1.f), true, nullptr);
    engine::Mesh blue = engine::MeshFactory::box();
    for (auto& v : blue.vertices) v.color = Vec3(0.f, 0.f, 1.f);
    box({0.f, -1.6f, 0.f}, Vec4(1.f), false, std::make_shared<const engine::Mesh>(blue));
    e.quality().setLevel(2);
    e.runFrame(1.f / 60.f);
    const auto img = shot();
    ASSERT_TRUE(img);
    const Pixel left = atWorld(*img, {-0.9f, 1.f, -0.11f}), middle = atWorld(*img, {0.f, 1.f, -0.11f}),
                right = atWorld(*img, {0.9f, 1.f, -0.11f});
    EXPECT_GT(left.r, 220);
    EXPECT_LT(left.b, 20);
    EXPECT_NEAR(middle.r, 128, 12);
    EXPECT_NEAR(middle.b, 64, 12);
    EXPECT_LT(right.r, 20);
    EXPECT_NEAR(right.b, 121, 12);
    EXPECT_EQ(left.g + middle.g + right.g, 0);
    const Pixel plain = atWorld(*img, {0.f, -0.4f, -0.11f});
    EXPECT_EQ(plain.g, 255);
    EXPECT_EQ(plain.r + plain.b, 0);
    const Pixel lit = atWorld(*img, {0.f, -1.6f, -0.11f});
    EXPECT_GT(lit.b, 80);
    EXPECT_LT(lit.r + lit.g, 10);
}

// A point light brightens the small things it reaches. It leaves alone a box beyond its reach, and
// a wall too wide for it (one mesh of many blocks, as a street's are merged): lit at its corners,
// a corner near the lamp would smear its light along the faces to the far ones.
TEST_F(RendererTest, PointLightsLightSmallThingsWithinTheirReach) {
    ASSERT_TRUE(open());
    engine::Scene& s = facingTheOrigin();
    s.create("Moon").add<engine::Light>().intensity = 0.f;
    auto& air = s.create("Atmosphere").add<engine::Atmosphere>();
    air.sky = false;
    air.ambient = Vec3(0.1f);
    auto box = [&](Vec3 at, Vec3 size) -> engine::MeshRenderer& {
        auto& o = s.create("Box");
        o.transform().setPosition(at);
        o.transform().setLocalScale(size);
        return o.add<engine::MeshRenderer>(engine::MeshKind::Box, Vec4(0.9f, 0.9f, 0.9f, 1.f));
    };
    box({-1.f, 0.f, 0.5f}, Vec3(1.f));  // beside the lamp
    box({4.f, 1.f, 8.f}, Vec3(1.f));    // out of its reach
    engine::Mesh blocks;
    for (int i = -15; i < 15; ++i)
        blocks.append(engine::MeshFactory::box(),
                      glm::translate(engine::Mat4(1.f), Vec3(static_cast<float>(i) + 0.5f, 0.f, 0.f)));
    box({0.f, -1.5f, 1.f}, {1.f, 1.f, 0.2f}).setMesh(std::make_shared<const engine::Mesh>(std::move(blocks)));
    auto& lamp = s.create("Lamp");
    lamp.transform().setPosition({0.f, 0.f, -1.f});
    auto& light = lamp.add<engine::PointLight>();
    light.color = Vec3(1.f);
    light.range = 4.f;
    e.quality().setLevel(2);
    auto look = [&] {
        e.runFrame(1.f / 60.f);
        const auto img = shot();
        if (!img) {
            ADD_FAILURE() << "no screenshot";
            return std::array<Pixel, 3>{};
        }
        return std::array<Pixel, 3>{atWorld(*img, {-1.f, 0.f, -0.01f}), atWorld(*img, {4.f, 1.f, 7.49f}),
                                    atWorld(*img, {0.f, -1.5f, 0.89f})};
    };
    const auto lit = look();
    light.setEnabled(false);
    const auto dark = look();
    EXPECT_GT(lit[0].r, dark[0].r + 60) << "the box beside the lamp";
    EXPECT_NEAR(lit[1].r, dark[1].r, 2) << "the box out of reach";
    EXPECT_NEAR(lit[2].r, dark[2].r, 2) << "the wide wall";
    EXPECT_LT(dark[0].r, 40);
}

// Two white boxes tilted on black: the stair steps along the edges of the one asked to be
// smoothed turn to shades between, and the other's, and a flat face, stay as drawn.
TEST_F(RendererTest, EdgeSmoothingSoftensTheStairStepsOfWhatAsksForIt) {
    ASSERT_TRUE(open());
    engine::Scene& s = facingTheOrigin();
    auto tilted = [&](float x) -> engine::SceneObject& {
        engine::MeshRenderer& r = flatBox(s, {x, 0.f, 0.f}, Vec3(1.6f), Vec3(1.f));
        r.transform().setEulerAngles({0.f, 0.f, 12.f});
        return r.object();
    };
    engine::SceneObject& smoothed = tilted(-2.f);
    tilted(2.f);
    auto& smoothing = smoothed.add<engine::EdgeSmoothing>();
    e.quality().setLevel(1);
    auto look = [&] {
        e.runFrame(1.f / 60.f);
        return shot();
    };
    // Pixels neither black nor white, in each half of the view.
    auto shades = [&](const engine::ImageDecoder::Image& img, int from, int to) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = from; x < to; ++x)
                if (const int r = at(img, x, y).r; r > 30 && r < 225) ++n;
        return n;
    };
    const auto img = look();
    ASSERT_TRUE(img);
    EXPECT_GT(shades(*img, 0, 640), 300) << "the smoothed box's four edges, some 200 pixels long each";
    EXPECT_LT(shades(*img, 640, 1280), 10) << "the other box";
    EXPECT_EQ(atWorld(*img, {-2.f, 0.f, -0.8f}).r, 255) << "the middle of the smoothed face";

    // Drawn as it is past its share of the view, and at a quality level without smoothing
    // unless it asks for every level.
    struct Case {
        const char* what;
        float share;
        int level;
        bool everyLevel;
        bool smooth;
    };
    for (const Case& c : {Case{"past its share of the view", 0.01f, 1, false, false},
                          Case{"at the fast level", 0.25f, 0, false, false},
                          Case{"at the fast level, asked for every level", 0.25f, 0, true, true}}) {
        smoothing.maxShareOfView = c.share;
        smoothing.atEveryLevel = c.everyLevel;
        e.quality().setLevel(c.level);
        const auto again = look();
        ASSERT_TRUE(again);
        if (c.smooth)
            EXPECT_GT(shades(*again, 0, 640), 300) << c.what;
        else
            EXPECT_LT(shades(*again, 0, 640), 10) << c.what;
    }
}

// What the GPU copy of a mesh keeps: a vertex colour brighter than one (a lamp's light), and
// corners past the 65 536th vertex, where the indices no longer fit 16 bits.
TEST_F(RendererTest, MeshesKeepBrightVertexColoursAndFarIndices) {
    ASSERT_TRUE(open());
    engine::Scene& s = facingTheOrigin();
    engine::Mesh bright = engine::MeshFactory::box();
    for (auto& v : bright.vertices) v.color = Vec3(2.f, 0.f, 0.f);
    flatBox(s, {-1.2f, 0.f, 0.f}, Vec3(1.f), Vec3(0.4f))
        .setMesh(std::make_shared<const engine::Mesh>(bright));
    // The box after 70 000 unused vertices, all in one point behind the camera.
    engine::Mesh late;
    late.vertices.assign(70000, engine::MeshVertex{Vec3(0.f, 0.f, -50.f), Vec3(0.f, 1.f, 0.f)});
    const engine::Mesh box = engine::MeshFactory::box();
    const auto first = static_cast<std::uint32_t>(late.vertices.size());
    late.vertices.insert(late.vertices.end(), box.vertices.begin(), box.vertices.end());
    for (std::uint32_t i : box.indices) late.indices.push_back(first + i);
    flatBox(s, {1.2f, 0.f, 0.f}, Vec3(1.f), Vec3(0.f, 1.f, 0.f))
        .setMesh(std::make_shared<const engine::Mesh>(late));
    e.runFrame(1.f / 60.f);
    const auto img = shot();
    ASSERT_TRUE(img);
    const Pixel lamp = atWorld(*img, {-1.2f, 0.f, -0.51f}), far = atWorld(*img, {1.2f, 0.f, -0.51f});
    EXPECT_NEAR(lamp.r, 204, 6) << "0.4 lit twice over";
    EXPECT_EQ(far.g, 255) << "the box past the 16-bit indices";
}

// A mesh of our own with a far mesh: the far one where it is small on screen or beyond its far
// distance, the near one elsewhere.
TEST_F(RendererTest, FarMeshesStandInWhereTheyAreSmallOrBeyondTheirDistance) {
    ASSERT_TRUE(open());
    engine::Scene& s = facingTheOrigin();
    auto coloured = [](Vec3 colour) {
        engine::Mesh m = engine::MeshFactory::box();
        for (auto& v : m.vertices) v.color = colour;
        return std::make_shared<const engine::Mesh>(std::move(m));
    };
    const auto nearMesh = coloured({1.f, 0.f, 0.f}), farMesh = coloured({0.f, 0.f, 1.f});
    struct Case {
        const char* what;
        Vec3 at;
        float size, farDistance;
        bool far;
    } cases[] = {
        {"near, within its far distance", {-3.f, 0.f, 4.f}, 1.5f, 20.f, false},
        {"beyond its far distance", {-3.f, 0.f, 24.f}, 1.5f, 20.f, true},
        {"as far and large, without a far distance", {3.f, 0.f, 24.f}, 3.f, 0.f, false},
        {"small on screen", {0.f, 0.f, 24.f}, 0.5f, 0.f, true},
    };
    for (const Case& c : cases) {
        engine::MeshRenderer& r = flatBox(s, c.at, Vec3(c.size), Vec3(1.f));
        r.setMesh(nearMesh);
        r.setFarMesh(farMesh);
        r.farDistance = c.farDistance;
    }
    e.runFrame(1.f / 60.f);
    const auto img = shot();
    ASSERT_TRUE(img);
    for (const Case& c : cases) {
        const Pixel p = atWorld(*img, c.at - Vec3(0.f, 0.f, 0.5f * c.size + 0.01f));
        EXPECT_GT(c.far ? p.b : p.r, 200) << c.what;
        EXPECT_LT(c.far ? p.r : p.b, 30) << c.what;
    }
}

// Glass takes its light from the sky it mirrors: a face turned back shows the colour overhead,
// an upright one the horizon's, more of it at a glancing look; without a share it stays dark.
TEST_F(RendererTest, GlassMirrorsTheSkyInTheDirectionItFaces) {
    ASSERT_TRUE(open());
    engine::Scene& s = facingTheOrigin();
    auto& air = s.create("Atmosphere").add<engine::Atmosphere>();
    air.fog = false;
    air.sunGlow = 0.f;
    air.fogColor = Vec3(0.8f, 0.2f, 0.1f);   // the horizon
    air.skyZenith = Vec3(0.1f, 0.2f, 0.9f);  // overhead
    struct Pane {
        Vec3 at, angles;
        float reflection;
    };
    // At the eye's height the upright ones mirror the horizon itself.
    const Pane faceOn{{-1.6f, 0.f, 0.f}, {0.f, 0.f, 0.f}, 0.5f},
        glancing{{1.6f, 0.f, 0.f}, {0.f, 70.f, 0.f}, 0.5f},
        turnedBack{{0.f, -1.5f, 0.f}, {30.f, 0.f, 0.f}, 0.5f}, plain{{0.f, 1.5f, 0.f}, {0.f, 0.f, 0.f}, 0.f};
    for (const Pane& p : {faceOn, glancing, turnedBack, plain}) {
        engine::MeshRenderer& r = flatBox(s, p.at, {1.2f, 1.2f, 0.05f}, Vec3(0.f));
        r.transform().setEulerAngles(p.angles);
        r.skyReflection = p.reflection;
    }
    e.runFrame(1.f / 60.f);
    const auto img = shot();
    ASSERT_TRUE(img);
    const Pixel front = atWorld(*img, faceOn.at), side = atWorld(*img, glancing.at),
                back = atWorld(*img, turnedBack.at), dark = atWorld(*img, plain.at);
    // Face on, a third of half the horizon's red (0.8), less where it mirrors the street below.
    EXPECT_GE(front.r, 15);
    EXPECT_LE(front.r, 40);
    EXPECT_GT(front.r, 2 * front.b) << "the horizon's colour";
    EXPECT_GT(4 * side.r, 5 * front.r) << "more of the sky at a glancing look";
    EXPECT_GT(back.b, back.r + 15) << "the colour overhead";
    EXPECT_LT(dark.r + dark.g + dark.b, 6);
}

// Surface detail brightens and darkens the faces that ask for it, where they lie in the pattern;
// the Fast level, a face beyond the fade and a face without a layer show their colour as it is.
TEST_F(RendererTest, SurfaceDetailShadesOnlyTheFacesThatAskForItNearAndAboveFast) {
    ASSERT_TRUE(open());
    engine::Scene& s = facingTheOrigin();
    s.create("Atmosphere").add<engine::Atmosphere>().fog = false;
    // Two stripes a metre wide: half again as bright, then half as bright.
    auto patterns = std::make_shared<engine::SurfaceDetail::Patterns>();
    patterns->size = 16;
    engine::SurfaceDetail::Layer stripes;
    stripes.metres = 2.f;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) stripes.pixels.push_back(x < 8 ? 192 : 64);
    patterns->layers = {stripes};
    auto& detail = s.create("Detail").add<engine::SurfaceDetail>();
    detail.patterns = patterns;
    auto wall = [&](Vec3 at, int layer) -> engine::MeshRenderer& {
        auto& o = s.create("Wall");
        o.transform().setPosition(at);
        o.transform().setLocalScale({2.f, 1.f, 0.1f});
        auto& r = o.add<engine::MeshRenderer>(engine::MeshKind::Box, Vec4(0.5f, 0.5f, 0.5f, 1.f));
        r.detailLayer = layer;
        return r;
    };
    wall({1.f, 0.8f, 0.f}, 1);  // x 0..2: the bright stripe, then the dark one
    wall({1.f, -0.8f, 0.f}, 0);
    const struct {
        int level;
        float fade;
        bool shaded;
    } cases[] = {{2, 60.f, true}, {1, 60.f, true}, {0, 60.f, false}, {2, 4.f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", fading by " + std::to_string(c.fade) + " m");
        e.quality().setLevel(c.level);
        detail.fadeDistance = c.fade;
        e.runFrame(1.f / 60.f);
        const auto img = shot();
        ASSERT_TRUE(img);
        const Pixel bright = atWorld(*img, {0.5f, 0.8f, -0.06f}), dark = atWorld(*img, {1.5f, 0.8f, -0.06f}),
                    plain = atWorld(*img, {0.5f, -0.8f, -0.06f});
        ASSERT_GT(plain.r, 40);
        if (c.shaded) {
            // A tenth nearer the eye than the fade's end: 0.9 of the pattern's half again.
            EXPECT_NEAR(bright.r, plain.r * 1.45, 0.06 * plain.r);
            EXPECT_NEAR(dark.r, plain.r * 0.55, 0.06 * plain.r);
        } else {
            EXPECT_NEAR(bright.r, plain.r, 2);
            EXPECT_NEAR(dark.r, plain.r, 2);
        }
    }
}

// A negative scale mirrors an object; it must still show its outside, lit the same.
TEST_F(RendererTest, MirroredObjectsShowTheirOutside) {
    ASSERT_TRUE(open());
    buildScene();
    auto& mirrored = e.scenes().active().create("Mirrored");
    mirrored.transform().setPosition({4.f, 1.f, -3.f});
    mirrored.transform().setLocalScale({-2.f, 2.f, 2.f});
    mirrored.add<engine::MeshRenderer>(engine::MeshKind::Box, Vec4(0.9f, 0.1f, 0.1f, 1.f));
    e.quality().setLevel(2);
    e.runFrame(1.f / 60.f);
    const auto img = shot();
    ASSERT_TRUE(img);
    const Pixel plain = atWorld(*img, {0.f, 1.f, -1.05f}), flipped = atWorld(*img, {4.f, 1.f, -4.05f});
    EXPECT_NEAR(flipped.r, plain.r, 6) << "the front face, in the sun, as on the plain box";
    EXPECT_GT(flipped.r, 150);
}

TEST_F(RendererTest, PostProcessingGradesOnlyWhenEnabled) {
    ASSERT_TRUE(open());
    buildScene();
    auto& grade = camera->object().add<engine::PostProcessing>();
    grade.saturation = 0.f;
    e.quality().setLevel(2);
    e.runFrame(1.f / 60.f);
    auto img = shot();
    ASSERT_TRUE(img);
    Pixel p = atWorld(*img, {0.f, 1.f, -1.f});
    EXPECT_GT(p.r - p.g, 60) << "off until enabled";
    grade.setEnabled(true);
    e.runFrame(1.f / 60.f);
    img = shot();
    ASSERT_TRUE(img);
    p = atWorld(*img, {0.f, 1.f, -1.f});
    EXPECT_LT(std::abs(p.r - p.g), 4) << "no saturation: grey";
    EXPECT_LT(std::abs(p.g - p.b), 4);
}

TEST_F(RendererTest, TheHighestDepthCameraDraws) {
    ASSERT_TRUE(open());
    buildScene();
    auto& side = e.scenes().active().create("Side camera");
    side.transform().setPosition({0.f, 1.f, -30.f});  // far back, looking at the red box
    auto& sideCam = side.add<engine::Camera>();
    sideCam.depth = 1.f;
    sideCam.clearColor = Vec4(1.f, 1.f, 1.f, 1.f);
    e.quality().setLevel(2);
    e.runFrame(1.f / 60.f);
    auto img = shot();
    ASSERT_TRUE(img);
    EXPECT_GT(at(*img, 640, 200).r, 240) << "the side camera's white sky";
    side.setActive(false);
    e.runFrame(1.f / 60.f);
    img = shot();
    ASSERT_TRUE(img);
    EXPECT_NEAR(at(*img, 640, 5).r, 51, 3) << "back to the driving camera";
}

TEST_F(RendererTest, ShadersCompileOnGles) {
    setenv("CITYBUS_GLES", "1", 1);
    std::string error;
    engine::Renderer::Options o;
    o.vsync = false;
    auto r = engine::Renderer::create(e.log(), o, error);
    unsetenv("CITYBUS_GLES");
    ASSERT_TRUE(r) << error;
    EXPECT_TRUE(e.log().contains("(GLES)")) << "the driver gave no GLES 3 context";
    renderer = &e.add(std::move(r));
    buildScene();
    e.quality().setLevel(2);
    e.runFrame(1.f / 60.f);
    const auto img = shot();
    ASSERT_TRUE(img);
    EXPECT_GT(atWorld(*img, {0.f, 1.f, -1.f}).r, 120);
}

// Images as the UI model describes them: a texture the right way up, a horizontal fill, a
// canvas group's alpha.
// A text from a download may be megabytes long: it is drawn cut, and one that cannot be drawn
// at all is not handed to the font library again while it is still asked for.
TEST_F(RendererTest, TextCacheCutsLongTextsAndRemembersFailures) {
    ASSERT_TRUE(open());
    engine::TextCache cache;
    ASSERT_TRUE(cache.init(e.log()));
    using Align = engine::TextCache::Align;
    const std::string title(8u << 20, 'T');  // wrapped, this overflowed the stack inside the font library
    const auto* whole = cache.get(title, 26, false, 360, Align::Left);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(cache.get(title.substr(0, engine::TextCache::kMaxTextBytes), 26, false, 360, Align::Left),
              whole);
    EXPECT_EQ(cache.rasterised(), 1);

    const std::string zeroWidth = "\u200b";  // the font library refuses a text of no width
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(cache.get(zeroWidth, 24, false, 0, Align::Left), nullptr);
        cache.endFrame();
    }
    EXPECT_EQ(cache.rasterised(), 2);
    for (int frame = 0; frame < 200; ++frame) cache.endFrame();  // no longer asked for: forgotten
    EXPECT_EQ(cache.size(), 0u);
}

// A text waiting off the screen (a banner before it slides in) or faded out is not rasterised:
// each one kept is a texture.
TEST_F(RendererTest, UiTextsOffTheScreenOrFadedOutAreNotRasterised) {
    ASSERT_TRUE(open());
    auto& s = e.scenes().active();
    s.create("Camera").add<engine::Camera>();
    auto& canvas = s.create("Canvas");
    canvas.add<engine::Canvas>();
    auto text = [&](const char* words, engine::Vec2 centre, float alpha) {
        auto& o = s.create(words, &canvas);
        auto& rt = o.add<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.f, 0.f};
        rt.size = {300.f, 60.f};
        rt.setAnchoredPosition(centre);
        auto& t = o.add<engine::Text>();
        t.setText(words);
        t.colour.a = alpha;
    };
    text("On the screen", {640.f, 360.f}, 1.f);
    text("Half on at the left edge", {40.f, 500.f}, 1.f);
    text("Waiting to slide in", {-1360.f, 360.f}, 1.f);
    text("Below the screen", {640.f, -200.f}, 1.f);
    text("Faded out", {640.f, 200.f}, 0.f);
    e.runFrame(1.f / 60.f);
    EXPECT_EQ(renderer->uiTextsHeld(), 2u);
}

TEST_F(RendererTest, UiImagesShowTexturesFillsAndGroupAlpha) {
    ASSERT_TRUE(open());
    auto& s = e.scenes().active();
    engine::SceneObject& canvas = blackViewWithCanvas();
    // 2 x 2 texels, top row first: red, green / blue, white.
    auto texture = std::make_shared<engine::Texture>();
    texture->width = texture->height = 2;
    texture->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    uiImage("Icon", canvas, {200.f, 500.f}).sprite = engine::Sprite::fromTexture(texture);
    auto& bar = uiImage("Bar", canvas, {640.f, 500.f});
    bar.type = engine::Image::Type::Filled;
    bar.setFillAmount(0.5f);
    auto& faded = s.create("Faded", &canvas);
    faded.add<engine::RectTransform>().stretchToParent();
    faded.add<engine::CanvasGroup>().alpha = 0.5f;
    uiImage("Half", faded, {1000.f, 500.f});
    e.ui().showToast("No Internet Connection");
    e.runFrame(1.f / 60.f);
    const auto img = shot();
    ASSERT_TRUE(img);
    // Reference (x, y) is shot pixel (x, 720 - y).
    auto ref = [&](float x, float y) { return at(*img, static_cast<int>(x), static_cast<int>(720.f - y)); };
    const Pixel topLeft = ref(150, 550), topRight = ref(250, 550), bottomLeft = ref(150, 450),
                bottomRight = ref(250, 450);
    EXPECT_GT(topLeft.r, 200);
    EXPECT_LT(topLeft.g, 60);
    EXPECT_GT(topRight.g, 200);
    EXPECT_GT(bottomLeft.b, 200);
    EXPECT_GT(bottomRight.r + bottomRight.g + bottomRight.b, 700);
    EXPECT_EQ(ref(600, 500).g, 255) << "filled half";
    EXPECT_EQ(ref(680, 500).g, 0) << "empty half";
    EXPECT_NEAR(ref(1000, 500).g, 128, 3) << "half alpha over black";
    // The toast: a dark pill low in the middle, with white text on it.
    int white = 0, dark = 0;
    for (int x = 400; x < 880; ++x) {
        const Pixel p = ref(static_cast<float>(x), 95.f);
        white += p.r > 200 && p.g > 200 && p.b > 200;
        dark += p.r > 20 && p.r < 50 && p.g == p.r;
    }
    EXPECT_GT(white, 20) << "text";
    EXPECT_GT(dark, 100) << "pill";
    for (int i = 0; i < 130; ++i) e.runFrame(1.f / 60.f);  // 2 s on, then gone
    const auto later = shot();
    ASSERT_TRUE(later);
    const std::size_t i = (static_cast<std::size_t>(720 - 95) * 1280 + 640) * 4;
    EXPECT_EQ(later->rgba[i], 0) << "the toast has gone";
}

// A picture whose sides are powers of two is uploaded a texel wider and higher (one variant of
// the UI's program serves every size): it is still drawn whole, its halves meeting mid-box.
TEST_F(RendererTest, APictureWithPowerOfTwoSidesIsDrawnWholeAndNoMore) {
    ASSERT_TRUE(open());
    auto texture = std::make_shared<engine::Texture>();
    texture->width = texture->height = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t left = x < 4 ? 255 : 0, top = y < 4 ? 255 : 0;
            texture->rgba.insert(texture->rgba.end(),
                                 {left, top, static_cast<std::uint8_t>(255 - left), 255});
        }
    uiImage("Picture", blackViewWithCanvas(), {640.f, 360.f}).sprite = engine::Sprite::fromTexture(texture);
    const auto img = shot();
    ASSERT_TRUE(img);
    // The box spans 540..740 across and 260..460 down; 46 % and 54 % of it either way. Were the
    // padding drawn too, the halves would meet at 44 %.
    const Pixel upperLeft = at(*img, 632, 352), lowerRight = at(*img, 648, 368);
    EXPECT_GT(upperLeft.r, 2 * upperLeft.b);
    EXPECT_GT(upperLeft.g, 128);
    EXPECT_GT(lowerRight.b, 2 * lowerRight.r);
    EXPECT_LT(lowerRight.g, 128);
    EXPECT_GT(at(*img, 738, 458).b, 200) << "the last texel reaches the corner";
}

// A scene's own meshes, texts and pictures are given back when the next scene loads, not at
// the sweeps a second or ten seconds on: the new scene's first frames do not hold both.
TEST_F(RendererTest, WhatTheSceneBeforeDrewGoesWhenTheNextLoads) {
    ASSERT_TRUE(open());
    e.scenes().registerScene("Next", 1,
                             [](engine::Scene& next) { next.create("Camera").add<engine::Camera>(); });
    auto& s = e.scenes().active();
    auto& cam = s.create("Camera");
    cam.transform().setPosition({0.f, 0.f, -5.f});
    cam.add<engine::Camera>();
    auto& canvas = s.create("Canvas");
    canvas.add<engine::Canvas>();
    auto& box = s.create("Box").add<engine::MeshRenderer>(engine::MeshKind::Box, Vec4(1.f));
    box.setMesh(std::make_shared<const engine::Mesh>(engine::MeshFactory::box()));
    uiImage("Picture", canvas, {300.f, 360.f}).sprite = bluePicture();
    auto& label = s.create("Label", &canvas);
    label.add<engine::RectTransform>().size = {300.f, 60.f};
    label.add<engine::Text>().setText("Level 17");
    e.runFrame(1.f / 60.f);
    ASSERT_GE(renderer->meshesHeld(), 1u) << "the box is drawn";
    ASSERT_EQ(renderer->uiPicturesHeld(), 1u);
    ASSERT_EQ(renderer->uiTextsHeld(), 1u);
    e.scenes().loadScene("Next");
    e.runFrame(1.f / 60.f);
    EXPECT_EQ(renderer->meshesHeld(), 0u);
    EXPECT_EQ(renderer->uiPicturesHeld(), 0u);
    EXPECT_EQ(renderer->uiTextsHeld(), 0u);
}

// What a row of solid boxes hides wholly is left out of the view, and the picture is the same
// pixel for pixel as with everything drawn: a tower over the wall, a car seen past its end, a
// post through a gap, a box before it and a sign on its face still show.
TEST_F(RendererTest, WhatLargeBoxesHideIsLeftOutAndThePictureStaysTheSame) {
    ASSERT_TRUE(open());
    auto& s = e.scenes().active();
    auto& cam = s.create("Camera");
    cam.transform().setPosition({0.f, 2.f, 0.f});
    cam.add<engine::Camera>().clearColor = Vec4(0.5f, 0.7f, 0.9f, 1.f);
    auto& sun = s.create("Sun");
    sun.transform().setEulerAngles({kSunPitch, 150.f, 0.f});  // shadows fall towards the camera
    sun.add<engine::Light>();
    auto shape = [&](engine::MeshKind kind, Vec3 at, Vec3 size, Vec3 colour) -> engine::MeshRenderer& {
        auto& o = s.create("Shape");
        o.transform().setPosition(at);
        o.transform().setLocalScale(size);
        return o.add<engine::MeshRenderer>(kind, Vec4(colour, 1.f));
    };
    shape(engine::MeshKind::Plane, {0.f, 0.f, 40.f}, {200.f, 1.f, 200.f}, {0.5f, 0.5f, 0.5f}).castShadows =
        false;
    shape(engine::MeshKind::Box, {0.f, 6.f, 20.f}, {30.f, 12.f, 1.f}, {0.8f, 0.6f, 0.4f});
    shape(engine::MeshKind::Box, {19.f, 6.f, 20.f}, {4.f, 12.f, 1.f}, {0.8f, 0.6f, 0.4f});
    for (int i = 0; i < 24; ++i)  // behind the wall
        shape(engine::MeshKind::Box,
              {-10.f + static_cast<float>(i % 8) * 2.8f, 1.f, 26.f + static_cast<float>(i / 8) * 6.f},
              {1.5f, 2.f, 1.f + 0.1f * static_cast<float>(i % 5)},
              {0.2f, 0.3f + 0.02f * static_cast<float>(i), 0.8f});
    shape(engine::MeshKind::Box, {0.f, 15.f, 40.f}, {3.f, 30.f, 3.f}, {0.9f, 0.1f, 0.1f});   // over the wall
    shape(engine::MeshKind::Box, {-26.f, 1.f, 30.f}, {4.f, 1.5f, 2.f}, {0.1f, 0.8f, 0.1f});  // past its end
    shape(engine::MeshKind::Box, {33.f, 1.f, 40.f}, {0.6f, 2.f, 0.6f}, {1.f, 1.f, 0.f});   // through the gap
    shape(engine::MeshKind::Box, {0.f, 1.f, 10.f}, {2.f, 1.5f, 4.f}, {0.1f, 0.1f, 0.9f});  // before it
    shape(engine::MeshKind::Box, {-6.f, 6.f, 19.f}, {4.f, 2.f, 0.4f}, {1.f, 1.f, 1.f});    // a sign on it
    e.runFrame(1.f / 60.f);
    EXPECT_GE(renderer->lastOccluded(), 24) << "what stands behind the wall";
    const auto culled = shot();
    renderer->setOcclusionCulling(false);
    e.runFrame(1.f / 60.f);
    EXPECT_EQ(renderer->lastOccluded(), 0);
    const auto whole = shot();
    ASSERT_TRUE(culled && whole);
    ASSERT_EQ(culled->rgba.size(), whole->rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < whole->rgba.size(); ++i) differing += culled->rgba[i] != whole->rgba[i];
    EXPECT_EQ(differing, 0u);
    const Pixel tower = at(*whole, 640, 20);
    EXPECT_GT(tower.r, 2 * tower.g) << "the tower shows over the wall";
}

// A picture or text drawn for the first time is uploaded in the middle of the UI pass; what was
// batched before it still draws with its own texture.
TEST_F(RendererTest, AnUploadMidPassLeavesTheEarlierBatchItsTexture) {
    ASSERT_TRUE(open());
    engine::SceneObject& canvas = blackViewWithCanvas();
    uiImage("Plain", canvas, {300.f, 360.f}).colour = Vec4(0.f, 1.f, 0.f, 1.f);
    engine::Image& picture = uiImage("Picture", canvas, {900.f, 360.f});
    picture.sprite = bluePicture();
    picture.object().setActive(false);
    e.runFrame(1.f / 60.f);
    picture.object().setActive(true);  // its first draw is the shot's
    const auto img = shot();
    ASSERT_TRUE(img);
    const Pixel plain = at(*img, 300, 360), drawn = at(*img, 900, 360);
    EXPECT_GT(plain.g, 200) << "the plain image keeps its colour";
    EXPECT_GT(drawn.b, 200);
    EXPECT_LT(drawn.g, 60);
}

// A picture kept for the next time its panel shows (painted once) is uploaded only while it is
// drawn: hidden for a while, its upload goes, and it comes back when the panel shows again.
TEST_F(RendererTest, UiPicturesNotDrawnForAWhileAreGivenBackAndComeBackWhenShown) {
    ASSERT_TRUE(open());
    engine::Image& picture = uiImage("Picture", blackViewWithCanvas(), {640.f, 360.f});
    picture.sprite = bluePicture();
    engine::SceneObject& o = picture.object();
    e.runFrame(1.f / 60.f);
    EXPECT_EQ(renderer->uiPicturesHeld(), 1u);
    o.setActive(false);
    for (int i = 0; i < 620; ++i) e.runFrame(1.f / 60.f);
    EXPECT_EQ(renderer->uiPicturesHeld(), 0u) << "hidden for ten seconds";
    o.setActive(true);
    const auto img = shot();
    ASSERT_TRUE(img);
    EXPECT_EQ(renderer->uiPicturesHeld(), 1u);
    EXPECT_GT(at(*img, 640, 360).b, 200) << "shown again";
}

// The window's events as a player makes them: the mouse is finger 0 in reference
// coordinates, keys arrive as keys, a closed window quits.
TEST_F(RendererTest, WindowEventsBecomeInput) {
    ASSERT_TRUE(open());
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 320;
    down.button.y = 180;  // a quarter in from the top-left corner
    SDL_PushEvent(&down);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_h;
    SDL_PushEvent(&key);
    renderer->pollEvents();
    e.runFrame(1.f / 60.f);
    // The X server may add moves of its own pointer; the press is what counts.
    using Action = engine::PointerEvent::Action;
    auto find = [&](Action action) -> const engine::PointerEvent* {
        for (const auto& ev : e.input().pointerEvents())
            if (ev.action == action) return &ev;
        return nullptr;
    };
    const engine::PointerEvent* p = find(Action::Down);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->id, 0);
    EXPECT_NEAR(p->position.x, 320.f, 0.5f);
    EXPECT_NEAR(p->position.y, 540.f, 0.5f);  // reference y runs up
    EXPECT_TRUE(e.input().keyDown(engine::Key::H));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 330;
    motion.motion.y = 180;
    SDL_PushEvent(&motion);
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    SDL_PushEvent(&motion);  // a move with no button held is no finger
    renderer->pollEvents();
    e.runFrame(1.f / 60.f);
    const auto& events = e.input().pointerEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().action, Action::Up) << "nothing after the finger lifts";
    p = find(Action::Move);
    ASSERT_NE(p, nullptr);
    EXPECT_NEAR(p->position.x, 330.f, 0.5f);
    EXPECT_TRUE(e.input().keyHeld(engine::Key::H));
    // Without an accelerometer the mouse left of the centre tilts the device left.
    EXPECT_NEAR(e.input().tilt(), (330.f - 640.f) / 400.f, 0.01f);

    EXPECT_FALSE(e.quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    renderer->pollEvents();
    EXPECT_TRUE(e.quitRequested());
}

// Fingers are pointers 1 and up, each keeping its number while it touches; a lifted
// finger's number goes to the next finger down.
TEST_F(RendererTest, FingersAreNumberedPointers) {
    ASSERT_TRUE(open());
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event f{};
        f.type = type;
        f.tfinger.fingerId = id;
        f.tfinger.x = x;
        f.tfinger.y = y;
        SDL_PushEvent(&f);
    };
    finger(SDL_FINGERDOWN, 1001, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 2002, 0.75f, 0.5f);
    renderer->pollEvents();
    e.runFrame(1.f / 60.f);
    std::vector<engine::PointerEvent> fingers;
    for (const auto& ev : e.input().pointerEvents())
        if (ev.id != 0) fingers.push_back(ev);
    ASSERT_EQ(fingers.size(), 2u);
    EXPECT_EQ(fingers[0].id, 1);
    EXPECT_EQ(fingers[1].id, 2);
    EXPECT_NEAR(fingers[0].position.x, 320.f, 0.5f);
    EXPECT_NEAR(fingers[1].position.x, 960.f, 0.5f);
    EXPECT_NEAR(fingers[1].position.y, 360.f, 0.5f);
    finger(SDL_FINGERUP, 1001, 0.25f, 0.5f);
    finger(SDL_FINGERMOTION, 2002, 0.8f, 0.5f);
    finger(SDL_FINGERDOWN, 3003, 0.5f, 0.25f);
    finger(SDL_FINGERMOTION, 4004, 0.5f, 0.25f);  // never went down: ignored
    renderer->pollEvents();
    e.runFrame(1.f / 60.f);
    fingers.clear();
    for (const auto& ev : e.input().pointerEvents())
        if (ev.id != 0) fingers.push_back(ev);
    ASSERT_EQ(fingers.size(), 3u);
    EXPECT_EQ(fingers[0].id, 1);
    EXPECT_EQ(fingers[0].action, engine::PointerEvent::Action::Up);
    EXPECT_EQ(fingers[1].id, 2);
    EXPECT_EQ(fingers[1].action, engine::PointerEvent::Action::Move);
    EXPECT_EQ(fingers[2].id, 1) << "the free number";
    EXPECT_NEAR(fingers[2].position.y, 540.f, 0.5f);
}

// A wide phone and an old tablet: the 3D view reaches every edge (no black bar on any side)
// and the UI panel anchored top left sits in the window's top-left corner.
struct WindowShape {
    int width, height;
};
class RendererShapes : public RendererTest, public testing::WithParamInterface<WindowShape> {};

TEST_P(RendererShapes, DrawNoBars) {
    const WindowShape shape = GetParam();
    std::string error;
    engine::Renderer::Options o;
    o.vsync = false;
    o.width = shape.width;
    o.height = shape.height;
    auto r = engine::Renderer::create(e.log(), o, error);
    ASSERT_TRUE(r) << error;
    renderer = &e.add(std::move(r));
    buildScene();
    e.runFrame(1.f / 60.f);
    const auto img = shot();
    ASSERT_TRUE(img);
    ASSERT_EQ(img->width, shape.width);
    ASSERT_EQ(img->height, shape.height);
    int black = 0;
    for (int x = 0; x < img->width; x += 7)
        for (int y : {0, 1, img->height - 2, img->height - 1}) {
            const Pixel p = at(*img, x, y);
            black += p.r + p.g + p.b < 12;
        }
    for (int y = 0; y < img->height; y += 7)
        for (int x : {0, 1, img->width - 2, img->width - 1}) {
            const Pixel p = at(*img, x, y);
            black += p.r + p.g + p.b < 12;
        }
    EXPECT_EQ(black, 0);
    EXPECT_NEAR(at(*img, img->width / 2, 3).b, 204, 3);  // sky at the top edge
    // Reference (120, top - 70), 200 x 100, at 0.75 window pixels per reference pixel.
    EXPECT_EQ(at(*img, 30, 30).g, 255);
    // Scaled, the view is a share of the whole window.
    e.quality().setRenderScale(0.5f);
    e.runFrame(1.f / 60.f);
    EXPECT_EQ(renderer->lastViewWidth(), shape.width / 2);
    EXPECT_EQ(renderer->lastViewHeight(), shape.height / 2);
}

INSTANTIATE_TEST_SUITE_P(Aspects, RendererShapes,
                         testing::Values(WindowShape{1260, 540}, WindowShape{960, 720}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// At every quality level the farthest things drawn fade into the sky behind them: a wall
// just short of the draw distance shows as the sky does right above it, and nearer it shows
// its own colour. (A fog of another colour than the sky ends the world in a band.)
class FogMeetsTheSky : public RendererTest, public testing::WithParamInterface<int> {};

TEST_P(FogMeetsTheSky, AtTheDrawDistance) {
    ASSERT_TRUE(open());
    e.quality().setLevel(GetParam());
    const float far = e.quality().current().drawDistance;
    auto& s = e.scenes().active();
    auto& cam = s.create("Camera");
    cam.transform().setPosition({0.f, 2.f, 0.f});
    camera = &cam.add<engine::Camera>();
    camera->clearColor = Vec4(0.f, 0.f, 0.f, 1.f);                   // what would show without a sky
    s.create("Sun").transform().setEulerAngles({40.f, 150.f, 0.f});  // behind the camera
    s.find("Sun")->add<engine::Light>();
    s.create("Air").add<engine::Atmosphere>().fogColor = Vec3(0.70f, 0.80f, 0.90f);  // the horizon's
    auto shape = [&](const char* name, Vec3 at, Vec3 size, Vec4 colour) -> engine::SceneObject& {
        auto& o = s.create(name);
        o.transform().setPosition(at);
        o.transform().setLocalScale(size);
        o.add<engine::MeshRenderer>(engine::MeshKind::Box, colour);
        return o;
    };
    // A road from just behind the eye to twice the draw distance: one face, so its fog is
    // worked out between a near and a far corner.
    shape("Road", {0.f, -0.5f, far - 5.f}, {40.f, 1.f, 2.f * far + 10.f}, Vec4(0.3f, 0.5f, 0.25f, 1.f));
    auto& wall = shape("Wall", {0.f, 15.f, 0.985f * far}, {400.f, 30.f, 1.f}, Vec4(0.9f, 0.1f, 0.1f, 1.f));
    e.runFrame(1.f / 60.f);
    auto img = shot();
    ASSERT_TRUE(img);
    // The wall's top edge stands at 28 m over the eye: that many rows above the middle.
    const float tanHalf = std::tan(0.5f * camera->verticalFov(1280.f / 720.f));
    const int top = 360 - static_cast<int>(28.f / (0.985f * far) / tanHalf * 360.f);
    const Pixel onWall = at(*img, 640, top + 12), sky = at(*img, 640, top - 12);
    EXPECT_GT(sky.b, 100);  // a sky, not the black clear colour
    EXPECT_NEAR(onWall.r, sky.r, 14) << "wall row " << top + 12;
    EXPECT_NEAR(onWall.g, sky.g, 14);
    EXPECT_NEAR(onWall.b, sky.b, 14);
    // The road just short of the draw distance has faded to the colour of the sky over the
    // horizon. Seen from 30 m up, so that a row of pixels is a short step along the road.
    cam.transform().setPosition({0.f, 30.f, 0.f});
    img = shot();
    ASSERT_TRUE(img);
    const int farRoad = 360 + static_cast<int>(30.f / (0.99f * far) / tanHalf * 360.f) + 1;
    const Pixel road = at(*img, 640, farRoad), low = at(*img, 640, 357);
    EXPECT_NEAR(road.r, low.r, 14) << "road row " << farRoad;
    EXPECT_NEAR(road.g, low.g, 14);
    EXPECT_NEAR(road.b, low.b, 14);
    cam.transform().setPosition({0.f, 2.f, 0.f});

    // The same wall near by is plainly red: the check above can tell a wall from the sky.
    wall.transform().setPosition({0.f, 15.f, 40.f});
    img = shot();
    ASSERT_TRUE(img);
    const Pixel near = at(*img, 640, 300);
    EXPECT_GT(near.r, near.b + 60);
}

INSTANTIATE_TEST_SUITE_P(QualityLevels, FogMeetsTheSky, testing::Values(0, 1, 2), [](const auto& info) {
    return std::string(engine::QualitySettings::kLevels[info.param].name);
});

TEST(RendererWithoutDisplay, SaysSoAndOpensNothing) {
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    engine::Engine e{engine::Engine::Config{}};
    std::string error;
    auto r = engine::Renderer::create(e.log(), engine::Renderer::Options{}, error);
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_EQ(r, nullptr);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
}

}  // namespace
