#pragma once
#include <memory>
#include <string>

#include "engine/core/subsystem.h"
#include "engine/ui/reference_frame.h"

namespace engine {

class Log;

// Draws the loaded scenes into an SDL window with OpenGL (slot Services::renderer), pumps the
// window's events into Input, and quits the engine when the window is closed. Not installed
// in headless runs: the render components are then plain data.
class Renderer : public Subsystem {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        bool vsync = true;
        bool fullscreen = false;
        bool hidden = false;  // an offscreen window (benchmarks)
        std::string title = "citybus";
        SafeInsets safeArea;  // window pixels the screen's notches and rounded corners take
    };

    // nullptr, with `error` filled, when no window can be opened (no display, no GL 3.3).
    static std::unique_ptr<Renderer> create(Log& log, const Options& options, std::string& error);
    ~Renderer() override;

    void attach(Engine& engine, Services& services) override;
    void render() override;
    void sceneLoaded(Scene& scene) override;

    // Reads the window's events into Input (before Engine::runFrame, so they count this frame).
    void pollEvents();
    // Draws the current state once more and writes it to a PNG; false (and a log line) on failure.
    bool screenshot(const std::string& path);
    // Presents the frame drawn by render() (the app calls it once per frame).
    void present();
    // Whether present() waits for the display's refresh; without it the app paces itself.
    bool vsync() const;
    // The GL's version and renderer, as the log's first renderer line names them.
    std::string driver() const;

    int drawableWidth() const;
    int drawableHeight() const;
    // Pixels the last frame's 3D view was drawn at (the render scale applied); 0 without a camera.
    int lastViewWidth() const;
    int lastViewHeight() const;
    // Triangles and draw calls of the last frame, for the benchmark.
    long lastTriangles() const;
    int lastDrawCalls() const;
    int lastObjects() const;   // objects drawn after culling
    int lastOccluded() const;  // objects in sight left out, hidden behind large boxes
    // Leaves out of the view what lies wholly behind large solid boxes (on by default; off to
    // compare).
    void setOcclusionCulling(bool on);
    long shadowRedraws() const;          // frames since the start that drew every shadow caster
    std::size_t uiTextsHeld() const;     // texts the UI keeps rasterised, a texture each
    std::size_t uiPicturesHeld() const;  // pictures the UI keeps uploaded
    std::size_t meshesHeld() const;      // meshes kept uploaded
    // Waits until the GPU has drawn everything (for timing).
    void finish();
    // With pass timing on, each pass waits for the GPU before the next starts, so its wall
    // time can be told apart (the passes then no longer overlap: a frame takes longer).
    struct PassTimes {
        double prepare = 0.0;  // collect, cull, sort, upload
        double shadows = 0.0;
        double scene = 0.0;      // clear and the 3D view
        double smoothing = 0.0;  // the edges smoothed where EdgeSmoothing asks
        double upscale = 0.0;    // the scaled view copied (and graded) into the window
        double ui = 0.0;
    };
    void setPassTiming(bool on);
    const PassTimes& lastPassTimes() const;

    class Impl;

private:
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
