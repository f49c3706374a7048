/*
 * Renders small scenes through a real Renderer, saves the result as a PNG and decodes it again, so
 * that a test can check colours at chosen points. A test calls open() first, fills the active
 * scene with one of the builders, takes a shot() and looks pixels up with at() or atWorld(). The
 * engine owns everything created on the way; the fixture keeps plain pointers to the renderer,
 * camera and light. Lookups by world point go through the stored camera, which buildScene() and
 * facingTheOrigin() set.
 */
#pragma once
// The window, scene and pixel helpers the renderer's tests share.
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
#include "engine/render/renderer.h"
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

namespace rendertest {

using engine::Vec3;
using engine::Vec4;

// The sun's tilt in buildScene(). A point h above the ground throws its shadow h / tan(50°)
// farther along +z: the floating box's centre, 2.5 m up, about 2.1 m.
constexpr float kSunPitch = 50.f;

// Channels from 0 to 255, held as ints so that a test can subtract them without wrapping. Alpha is
// dropped.
struct Pixel {
    int r, g, b;
};

class RendererTest : public rendertest::DisplaySuite {
protected:
    void SetUp() override {
        DisplaySuite::SetUp();
        // A skip in the base SetUp() only returns from that function, so it has to be checked
        // again here.
        if (IsSkipped()) return;
        e.log().setEcho(false);
        e.add(std::make_unique<engine::UiSystem>());
    }
    // Searches the log of the whole test, so a logged GL error fails it even when the pixels came
    // out right.
    void TearDown() override { EXPECT_FALSE(e.log().contains("GL error")) << "see the log"; }

    // On false the failure is already recorded but the test goes on running, and `renderer` is
    // still null: the caller has to stop before shot().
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
        // This camera is not stored in `camera`, so project() and atWorld() cannot be used with
        // this view.
        s.create("Camera").add<engine::Camera>().clearColor = Vec4(0.f, 0.f, 0.f, 1.f);
        auto& canvas = s.create("Canvas");
        canvas.add<engine::Canvas>();
        return canvas;
    }
    // A 200 x 200 image centred at `centre` (reference pixels from the bottom left).
    engine::Image& uiImage(const char* name, engine::SceneObject& parent, engine::Vec2 centre) {
        auto& o = e.scenes().active().create(name, &parent);
        auto& rt = o.add<engine::RectTransform>();
        // With both anchors on the parent's bottom left corner the position counts from there, and
        // the size does not follow the parent's.
        rt.anchorMin = rt.anchorMax = {0.f, 0.f};
        rt.size = {200.f, 200.f};
        rt.setAnchoredPosition(centre);
        return o.add<engine::Image>();
    }
    static engine::Sprite bluePicture() {
        auto blue = std::make_shared<engine::Texture>();
        blue->width = blue->height = 1;
        // One opaque texel, four bytes for 1 x 1: stretched to any size it stays one even blue.
        blue->rgba = {0, 0, 255, 255};
        return engine::Sprite::fromTexture(blue);
    }

    // A red box in front of the camera on a grey ground, a floating box with its shadow on
    // the ground behind it, a translucent blue pane, and a green UI panel top left.
    void buildScene() {
        auto& s = e.scenes().active();
        auto& cam = s.create("Camera");
        cam.transform().setPosition({0.f, 6.f, -8.f});
        // From 6 m up, 35 degrees down meets the ground 6 / tan(35°), about 8.6 m, ahead: near z =
        // 0.6, among the boxes.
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
        // Yellow has no blue of its own, so blue seen here comes from the pane. It is created
        // after the pane, so drawing in plain creation order would blend the pane before this box
        // was there.
        shape("Behind pane", engine::MeshKind::Box, {-4, 1, 1.5f}, {2, 2, 0.5f}, Vec4(1.f, 1.f, 0.f, 1.f));

        auto& canvas = s.create("Canvas");
        canvas.add<engine::Canvas>();
        auto& panel = s.create("Panel", &canvas);
        auto& rt = panel.add<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.f, 1.f};
        // Spans x 20 to 220 and, in a 1280 x 720 shot, rows 20 to 120 from the top.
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
        // Keeps lighting out of the result, so a test can compare against the colour it passed in.
        r.unlit = true;
        return r;
    }

    std::optional<engine::ImageDecoder::Image> shot() {
        // One file per test process: ctest runs the cases side by side.
        const std::string path = testing::TempDir() + "render_test_" + std::to_string(getpid()) + ".png";
        // Empty when no picture could be written, so check the result before reading pixels.
        if (!renderer->screenshot(path)) return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(path.c_str());
        return engine::ImageDecoder::decode(bytes);
    }
    static Pixel at(const engine::ImageDecoder::Image& img, int x, int y) {
        // Rows from the top, four bytes a pixel: in a 1280 wide image (10, 2) starts at (2 * 1280
        // + 10) * 4 = 10280. The point must lie inside the image.
        const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) +
                               static_cast<std::size_t>(x)) *
                              4;
        return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
    }
    // Where a world point shows in a 1280 x 720 shot (top-left origin).
    engine::Vec2 project(const Vec3& world) const {
        // The point must be in front of the camera, as the division by w mirrors what lies behind.
        // Clip y runs up and rows run down, hence the minus; a point on the camera's axis gives
        // (640, 360).
        const Vec4 clip = camera->projectionMatrix(1280.f / 720.f) * camera->viewMatrix() * Vec4(world, 1.f);
        return {(clip.x / clip.w * 0.5f + 0.5f) * 1280.f, (0.5f - clip.y / clip.w * 0.5f) * 720.f};
    }
    Pixel atWorld(const engine::ImageDecoder::Image& img, const Vec3& world) const {
        const engine::Vec2 p = project(world);
        // Truncates to the pixel containing the point: 640.7 reads column 640.
        return at(img, static_cast<int>(p.x), static_cast<int>(p.y));
    }

    engine::Engine e{engine::Engine::Config{}};
    // Null until open() succeeds.
    engine::Renderer* renderer = nullptr;
    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
};

}  // namespace rendertest
