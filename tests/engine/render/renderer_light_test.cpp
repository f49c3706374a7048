// Light, sky and fog: shadows, added and multiplied light, lamps, glass, surface detail.
#include "tests/engine/render/renderer_fixture.h"

namespace {

using namespace rendertest;  // the fixture, its pixels and engine::Vec3, Vec4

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

}  // namespace
