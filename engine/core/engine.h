#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/quality.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/settings.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"

namespace engine {

class Store;
class Tweener;
class PhysicsWorld;
class Platform;
class Audio;
class UiSystem;
class Net;
class Renderer;
class AdSandbox;
class RoutineScheduler;
class TimedCalls;

// Slots of the optional services; each module's Subsystem::attach fills its own.
struct Services {
    Store* store = nullptr;
    Tweener* tweens = nullptr;
    PhysicsWorld* physics = nullptr;
    Platform* platform = nullptr;
    Audio* audio = nullptr;
    UiSystem* ui = nullptr;
    Net* net = nullptr;
    Renderer* renderer = nullptr;
    AdSandbox* ads = nullptr;
};

// The engine: owns the services and runs frames. One frame, in this order:
//   1. input       Input::beginFrame, then every subsystem's beginFrame (UI pointer dispatch,
//                  window events, network polling)
//   2. start()     for behaviours active and enabled but not yet started
//   3. fixed steps while the accumulated scaled time holds one (at most 8 a frame):
//                  fixedUpdate() of every behaviour, then every subsystem's fixedStep
//                  (physics step, then contact and trigger callbacks)
//   4. update()
//   5. timed calls by name that are due (game time)
//   6. routines whose wait is over
//   7. tweens and delayed calls (subsystem advance)
//   8. lateUpdate()
//   9. destroyed objects freed; scene switch if one is due (the new scene is built, awake()
//      and then start() for its behaviours, so that it is drawn as they set it up)
//  10. render (subsystem render)
class Engine {
public:
    // Wall time of the last frame's phases, in milliseconds (for the benchmarks).
    struct FrameTimes {
        double input = 0.0;        // input and subsystem beginFrame, starts
        double fixedUpdate = 0.0;  // behaviours' fixedUpdate
        double physics = 0.0;      // subsystems' fixedStep
        double update = 0.0;       // update, timed calls, routines, tweens, lateUpdate, flush, loads
        double render = 0.0;
    };
    struct Config {
        bool headless = true;
        std::uint64_t seed = 1;  // fixed unless the caller draws one (Random::freshSeed)
        std::string dataDir;     // empty: nothing is written to disk
    };

    explicit Engine(Config config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const Config& config() const { return config_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& scenes() { return *scenes_; }
    Input& input() { return input_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Settings& settings() { return settings_; }
    QualitySettings& quality() { return quality_; }
    RoutineScheduler& routines() { return *routines_; }
    TimedCalls& timedCalls() { return *timedCalls_; }

    // The services, the one way to use them. Asking for one that was never added names it on
    // stderr and aborts, in every build. Code that copes without a service (no audio or
    // window when headless) tests its slot in services() first.
    Store& store();
    Tweener& tweens();
    PhysicsWorld& physics();
    Platform& platform();
    Audio& audio();
    UiSystem& ui();
    Net& net();
    Renderer& renderer();
    AdSandbox& ads();
    const Services& services() const { return services_; }

    template <class T>
    T& add(std::unique_ptr<T> system) {
        T& ref = *system;
        addSubsystem(std::move(system));
        return ref;
    }
    void addSubsystem(std::unique_ptr<Subsystem> system);

    // Runs one frame; realDt is the real time since the previous frame.
    void runFrame(float realDt);
    const FrameTimes& frameTimes() const { return frameTimes_; }
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Used by the scene manager around a switch.
    void notifySceneUnloading(Scene& scene);
    void notifySceneLoaded(Scene& scene);

private:
    template <class F>
    void walk(F&& f);

    Config config_;
    Time time_;
    Log log_;
    Input input_;
    Random random_;
    Settings settings_;
    QualitySettings quality_;
    Services services_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TimedCalls> timedCalls_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<std::unique_ptr<Subsystem>> systems_;
    double fixedAccumulator_ = 0.0;
    FrameTimes frameTimes_;
    bool quitRequested_ = false;
};

}  // namespace engine
