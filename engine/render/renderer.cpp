#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/color_grade_pass.h"
#include "engine/render/edge_smoothing.h"
#include "engine/render/edge_smoothing_pass.h"
#include "engine/render/event_pump.h"
#include "engine/render/frame_scene.h"
#include "engine/render/letterbox.h"
#include "engine/render/png_file.h"
#include "engine/render/post_processing.h"
#include "engine/render/render_target.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/ui_drawer.h"
#include "engine/render/window.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
constexpr unsigned long kTrimFrames = 20;
}  // namespace

class Renderer::Impl {
public:
    Log& log;
    std::unique_ptr<Window> window;
    Engine* engine = nullptr;
    std::unique_ptr<EventPump> events;
    SceneDrawer scene;
    UiDrawer ui;
    ColorGradePass grade;
    EdgeSmoothingPass smoothing;
    RenderTarget target;
    FrameScene frame;
    SceneDrawer::Stats stats;
    int viewWidth = 0, viewHeight = 0;
    PassTimes passes;
    bool passTiming = false;
    long shadowRedraws = 0;
    bool glErrorReported = false;
    bool softwareRasteriser = false;
    SafeInsets safeInsets;
    unsigned long presented = 0;

    Impl(Log& l, std::unique_ptr<Window> w) : log(l), window(std::move(w)) {}
    bool init() {
        const bool es = window->es();
        softwareRasteriser = window->softwareRasteriser();
        return scene.init(es, log) && ui.init(es, log) && grade.init(es, log) && smoothing.init(es, log);
    }
    void draw();
    // Over the part of the view (`view`, the bound framebuffer's) each EdgeSmoothing's objects
    // cover, as far as it is small enough.
    void smoothEdges(const PixelRect& view, const QualityLevel& quality) {
        bool asked = false;
        for (const EdgeSmoothing* s : frame.smoothing) {
            if (!quality.edgeSmoothing && !s->atEveryLevel) continue;
            asked = true;
            const std::optional<PixelRect> area = screenArea(s->object(), scene.viewProjection(), view);
            if (!area ||
                static_cast<float>(area->pixels()) > s->maxShareOfView * static_cast<float>(view.pixels()))
                continue;
            smoothing.draw(*area, view);
            stats.drawCalls += 1;
        }
        // Kept while something asks, drawn this frame or not (the cab view, the bus out of
        // sight): made again, the program cost its first frame back up to 7 ms. Given back
        // where nothing asks (at Fast, a scene without it).
        if (!asked) smoothing.release();
        lap(passes.smoothing);
    }
    // The UI's frame and its safe part follow the window's shape.
    void layOutUi(int dw, int dh) const {
        UiSystem* ui = engine ? engine->services().ui : nullptr;
        if (!ui) return;
        const Vec2 size(static_cast<float>(dw), static_cast<float>(dh));
        ui->setCanvasSize(Letterbox(dw, dh).referenceSize());
        ui->setSafeArea(ReferenceFrame::safeArea(size, safeInsets));
    }

    // Ends a timed pass: waits for the GPU when timing and adds the wall time since the last mark.
    using Clock = std::chrono::steady_clock;
    // The end of the previous pass; it has a meaning only while passTiming is on.
    Clock::time_point mark;
    void lap(double& into) {
        if (!passTiming) return;
        // Without the wait the clock would measure little more than the queueing of commands, and
        // the GPU's work would be counted in a later pass.
        glFinish();
        const Clock::time_point now = Clock::now();
        into += std::chrono::duration<double, std::milli>(now - mark).count();
        mark = now;
    }
};

std::unique_ptr<Renderer> Renderer::create(Log& log, const Options& options, std::string& error) {
    Window::Options w;
    w.width = options.width;
    w.height = options.height;
    w.vsync = options.vsync;
    w.fullscreen = options.fullscreen;
    w.hidden = options.hidden;
    w.title = options.title;
    auto window = Window::open(w, error);
    if (!window) return nullptr;
    auto impl = std::make_unique<Impl>(log, std::move(window));
    impl->safeInsets = options.safeArea;
    if (!impl->init()) {
        error = "the shaders do not compile on this GL (see the log)";
        return nullptr;
    }
    log.info("Renderer: " + impl->window->describe() + (impl->window->es() ? " (GLES)" : ""));
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it.
Renderer::~Renderer() = default;

// Keeps a plain pointer to the engine, which must outlive the draws that follow.
void Renderer::attach(Engine& engine, Services& services) {
    services.renderer = this;
    impl_->engine = &engine;
    impl_->events = std::make_unique<EventPump>(engine, *impl_->window);
}

void Renderer::pollEvents() {
    // Before the pointers are hit-tested.
    int dw = 1, dh = 1;
    impl_->window->drawableSize(dw, dh);
    impl_->layOutUi(dw, dh);
    if (impl_->events) impl_->events->pump();
}

void Renderer::render() { impl_->draw(); }

void Renderer::sceneLoaded(Scene&) {
    impl_->scene.sceneChanged();
    impl_->ui.sceneChanged();
}

void Renderer::present() {
    impl_->window->swap();
#if defined(__GLIBC__)
    // A software rasteriser bins each frame's triangles in blocks it frees when the frame is
    // drawn. The allocator keeps the freed pages, so resident memory would stay at the busiest
    // view's; three times a second they go back to the system.
    if (impl_->softwareRasteriser && ++impl_->presented % kTrimFrames == 0) malloc_trim(0);
#endif
}
bool Renderer::vsync() const { return impl_->window->vsync(); }

std::string Renderer::driver() const { return impl_->window->describe(); }

void Renderer::Impl::draw() {
    if (!engine) return;
    stats = {};
    passes = {};
    viewWidth = viewHeight = 0;
    if (passTiming) {
        glFinish();
        mark = Clock::now();
    }
    frame.collect(*engine);
    int dw = 1, dh = 1;
    window->drawableSize(dw, dh);
    // The 3D view and the UI both cover the whole window, whatever its shape.
    const Letterbox box(dw, dh);
    const Letterbox::Rect vp = box.viewport();
    layOutUi(dw, dh);
    // Each framebuffer is bound once a frame and cleared whole first: a software rasteriser
    // otherwise writes a framebuffer out and reads it back in between.
    auto clearWindow = [&](const Vec4& color) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, dw, dh);
        glDepthMask(GL_TRUE);
        glClearColor(color.r, color.g, color.b, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    };
    Camera* camera = Camera::pick(frame.cameras);
    if (!camera) {
        clearWindow(Vec4(0.f, 0.f, 0.f, 1.f));
        lap(passes.prepare);
    } else {
        const QualityLevel quality = engine->quality().current();
        const PostProcessing* post = frame.post;
        const float scale = std::clamp(quality.renderScale, 0.25f, 1.f);
        scene.prepare(frame, quality, *camera, static_cast<float>(vp.width) / static_cast<float>(vp.height),
                      stats);
        lap(passes.prepare);
        // A software rasteriser's threads share the game's cores: drawing the view while they
        // still fill the shadow map oversubscribes them, and waiting is faster (Beautiful at
        // night, two cores: p90 25.4 to 20.0 ms). A GPU would only stall.
        if (scene.drawShadows(stats) && softwareRasteriser) glFinish();
        lap(passes.shadows);
        if (scale >= 0.999f && !post) {
            // Straight into the window: no copy.
            clearWindow(scene.clearColor());
            scene.drawView(vp.x, vp.y, vp.width, vp.height, stats);
            lap(passes.scene);
            smoothEdges({vp.x, vp.y, vp.width, vp.height}, quality);
            viewWidth = vp.width;
            viewHeight = vp.height;
        } else {
            const int tw = std::max(1, static_cast<int>(std::lround(vp.width * scale)));
            const int th = std::max(1, static_cast<int>(std::lround(vp.height * scale)));
            target.resize(tw, th);
            target.bind();
            const Vec4 sky = scene.clearColor();
            glDisable(GL_SCISSOR_TEST);
            glDepthMask(GL_TRUE);
            glClearColor(sky.r, sky.g, sky.b, 1.f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            scene.drawView(0, 0, tw, th, stats);
            viewWidth = tw;
            viewHeight = th;
            lap(passes.scene);
            smoothEdges({0, 0, tw, th}, quality);
            // No clear: the copy covers the window (a whole-window clear costs a software
            // rasteriser as much as a small scene).
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(vp.x, vp.y, vp.width, vp.height);
            grade.draw(target.colorTexture(), post);
            stats.drawCalls += 1;
            lap(passes.upscale);
        }
    }
    shadowRedraws += stats.shadowRedraws;
    glViewport(vp.x, vp.y, vp.width, vp.height);
    ui.draw(engine->services().ui, frame.miniMaps, box.scale(), vp.x, vp.y);
    lap(passes.ui);
    // A GL error is a bug of ours: said once, not every frame.
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !glErrorReported) {
        glErrorReported = true;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", error);
        log.error(std::string("Renderer: GL error ") + code + " in a frame");
    }
}

// Draws anew because the back buffer's content is undefined after a swap. That draw replaces the
// last frame's statistics and can add to the shadow redraws.
bool Renderer::screenshot(const std::string& path) {
    impl_->draw();
    int w = 0, h = 0;
    impl_->window->drawableSize(w, h);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; the file wants the top row first.
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // An odd height leaves its middle row in place: with h = 5, rows 0 and 4 swap, then 1 and 3.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(
            pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row),
            pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y + 1) * row),
            pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(h - 1 - y) * row));
    // The alpha in the window is whatever clearing and blending left there; 255 makes the picture
    // opaque.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    std::string error;
    if (!PngFile::write(path, w, h, pixels, error)) {
        impl_->log.error("Renderer: cannot write the screenshot " + path + ": " + error);
        return false;
    }
    impl_->log.info("Renderer: screenshot written to " + path);
    return true;
}

int Renderer::drawableWidth() const {
    int w = 0, h = 0;
    impl_->window->drawableSize(w, h);
    return w;
}

int Renderer::drawableHeight() const {
    int w = 0, h = 0;
    impl_->window->drawableSize(w, h);
    return h;
}

int Renderer::lastViewWidth() const { return impl_->viewWidth; }
int Renderer::lastViewHeight() const { return impl_->viewHeight; }
long Renderer::lastTriangles() const { return impl_->stats.triangles; }
int Renderer::lastDrawCalls() const { return impl_->stats.drawCalls; }
int Renderer::lastObjects() const { return impl_->stats.objects; }
int Renderer::lastOccluded() const { return impl_->stats.occluded; }
void Renderer::setOcclusionCulling(bool on) { impl_->scene.setOcclusionCulling(on); }
long Renderer::shadowRedraws() const { return impl_->shadowRedraws; }
std::size_t Renderer::uiTextsHeld() const { return impl_->ui.textsHeld(); }
std::size_t Renderer::uiPicturesHeld() const { return impl_->ui.picturesHeld(); }

std::size_t Renderer::meshesHeld() const { return impl_->scene.meshesHeld(); }

void Renderer::finish() { glFinish(); }
// Switch it between frames: draw() sets the first mark only if timing is already on when it
// starts.
void Renderer::setPassTiming(bool on) { impl_->passTiming = on; }
const Renderer::PassTimes& Renderer::lastPassTimes() const { return impl_->passes; }

}  // namespace engine
