// The renderer as a whole: quality levels and scale, cameras, shaders on GLES, window shapes and input.
#include "tests/engine/render/renderer_fixture.h"

namespace {

using namespace rendertest;  // the fixture, its pixels and engine::Vec3, Vec4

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
