#pragma once

namespace engine {

class Engine;
class Scene;
struct Services;

// A service of the engine with hooks into the frame (see the frame order in engine.h).
// Every hook runs on the main thread.
class Subsystem {
public:
    virtual ~Subsystem() = default;

    // Called once when added to the engine: record this service in its slot.
    virtual void attach(Engine& engine, Services& services) {
        (void)engine;
        (void)services;
    }
    virtual void beginFrame() {}                    // input phase
    virtual void fixedStep(float dt) { (void)dt; }  // after every fixedUpdate
    virtual void advance(float dt, float realDt) {
        (void)dt;
        (void)realDt;
    }  // tweens phase
    virtual void sceneUnloading(Scene& scene) { (void)scene; }
    virtual void sceneLoaded(Scene& scene) { (void)scene; }
    virtual void render() {}
};

}  // namespace engine
