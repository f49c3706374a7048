/*
 * Builds the core services, hands out the optional ones and drives each frame through its phases.
 * Subsystems fill their slots in services_ when added, and the accessors check those slots on
 * every call. runFrame() advances the clocks first, then lets scenes and subsystems take turns,
 * with time_ as the state they share. Scaled time feeds the fixed-step accumulator, while real
 * time is kept beside it for whatever must ignore timeScale.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/timed_calls.h"

namespace engine {

// The seed is read from config_ because the parameter has already been moved from; this relies on
// config_ being declared before random_.
Engine::Engine(Config config)
    : config_(std::move(config)),
      random_(config_.seed),
      routines_(std::make_unique<RoutineScheduler>(*this)),
      timedCalls_(std::make_unique<TimedCalls>(*this)),
      scenes_(std::make_unique<SceneManager>(*this)) {}

// Subsystems then go last added first, an order that clearing the vector wouldn't promise.
Engine::~Engine() {
    // Scenes first: their objects' onDestroy may still use the services.
    scenes_.reset();
    while (!systems_.empty()) systems_.pop_back();
}

namespace {
// A missing service is a fault in how the program was put together, never in the player's
// data: name it and stop, in every build, rather than crash later through a null reference.
template <class T>
T& slot(T* service, const char* name) {
    if (!service) {
        std::fprintf(stderr, "engine: the %s service was never added\n", name);
        std::abort();
    }
    return *service;
}
}  // namespace

Store& Engine::store() { return slot(services_.store, "store"); }
Tweener& Engine::tweens() { return slot(services_.tweens, "tweens"); }
PhysicsWorld& Engine::physics() { return slot(services_.physics, "physics"); }
Platform& Engine::platform() { return slot(services_.platform, "platform"); }
Audio& Engine::audio() { return slot(services_.audio, "audio"); }
UiSystem& Engine::ui() { return slot(services_.ui, "ui"); }
Net& Engine::net() { return slot(services_.net, "net"); }
Renderer& Engine::renderer() { return slot(services_.renderer, "renderer"); }
AdSandbox& Engine::ads() { return slot(services_.ads, "ads"); }

void Engine::addSubsystem(std::unique_ptr<Subsystem> system) {
    // Attached before it joins systems_, so it gets no frame calls until its slot is filled. The
    // order of adding is also the order of the calls within each phase.
    system->attach(*this, services_);
    systems_.push_back(std::move(system));
}

namespace {
using Clock = std::chrono::steady_clock;
double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}
}  // namespace

template <class F>
void Engine::walk(F&& f) {
    scenes_->forEachScene(f);
}

void Engine::runFrame(float realDt) {
    // Negative input counts as zero here and for timeScale below, so the clocks can't run
    // backwards. With timeScale 0, time stands still and no fixed time builds up, but unscaledTime
    // goes on.
    realDt = std::max(realDt, 0.f);
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDt;
    time_.unscaledTime += realDt;
    const float scaled = realDt * std::max(time_.timeScale, 0.f);
    time_.deltaTime = scaled;
    time_.time += scaled;

    FrameTimes times;
    Clock::time_point mark = Clock::now();
    input_.beginFrame();
    // Looping by index stays valid if a callback adds a subsystem and the vector reallocates.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame();

    walk([](Scene& s) { s.runStarts(); });

    Clock::time_point now = Clock::now();
    times.input = msBetween(mark, now);
    mark = now;

    fixedAccumulator_ += scaled;
    int steps = 0;
    constexpr double kSlack = 1e-7;
    // Rounding can leave the sum a hair under one step; the slack runs that step now instead of a
    // frame late. With the cap of 8, a backlog of 10.5 steps runs 8, and the 2.5 left over is cut
    // to 1.
    while (fixedAccumulator_ + kSlack >= Time::kFixedStep && steps < Time::kMaxFixedStepsPerFrame) {
        time_.inFixedStep = true;
        // Code that reads deltaTime in fixedUpdate() or a physics callback gets the step length;
        // the frame's own value must be restored before update().
        time_.deltaTime = Time::kFixedStep;
        walk([](Scene& s) { s.runFixedUpdate(); });
        now = Clock::now();
        times.fixedUpdate += msBetween(mark, now);
        mark = now;
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep(Time::kFixedStep);
        now = Clock::now();
        times.physics += msBetween(mark, now);
        mark = now;
        // Moves on after the step, so callbacks see the time at which their step began.
        time_.fixedTime += Time::kFixedStep;
        fixedAccumulator_ -= Time::kFixedStep;
        ++steps;
    }
    // A slow frame must not spiral: drop the backlog beyond one step.
    if (steps == Time::kMaxFixedStepsPerFrame)
        fixedAccumulator_ = std::min<double>(fixedAccumulator_, Time::kFixedStep);
    time_.inFixedStep = false;
    time_.deltaTime = scaled;

    walk([](Scene& s) { s.runUpdate(); });
    timedCalls_->runDue();
    routines_->resumeDue();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->advance(scaled, realDt);
    walk([](Scene& s) { s.runLateUpdate(); });

    walk([](Scene& s) { s.flush(); });
    scenes_->advanceLoads();
    now = Clock::now();
    times.update = msBetween(mark, now);
    mark = now;
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
    times.render = msBetween(mark, Clock::now());
    // Published whole at the end, so code running during a frame reads the previous frame's
    // figures.
    frameTimes_ = times;
}

void Engine::notifySceneUnloading(Scene& scene) {
    for (auto& s : systems_) s->sceneUnloading(scene);
}

void Engine::notifySceneLoaded(Scene& scene) {
    for (auto& s : systems_) s->sceneLoaded(scene);
}

}  // namespace engine
