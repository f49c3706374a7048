// Meshes: edge smoothing, packing, far versions, what a scene change gives back, occlusion culling.
#include "tests/engine/render/renderer_fixture.h"

namespace {

using namespace rendertest;  // the fixture, its pixels and engine::Vec3, Vec4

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

}  // namespace
