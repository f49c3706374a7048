#pragma once
#include <string>
#include <vector>

#include "app/script.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// What a script may do beyond the engine core: pointer events on UI elements, driving, the
// player bot and screenshots. The game's runtime implements it.
class ScriptActions {
public:
    enum class Pointer { Click, Press, Release };
    virtual ~ScriptActions() = default;
    // False, with `why`, when a finger could not do it (inactive, blocked, not interactable).
    virtual bool pointer(Pointer kind, engine::SceneObject& target, std::string& why) = 0;
    virtual bool text(engine::SceneObject& target, std::string& out) = 0;
    virtual bool interactable(engine::SceneObject& target) = 0;
    virtual bool drive(float throttle, float steer, float brake, std::string& why) = 0;
    virtual bool autopilot(bool on, std::string& why) = 0;
    virtual bool screenshot(const std::string& path, std::string& why) = 0;
};

// Runs a parsed script against the live game, a few commands before each frame.
class ScriptRunner {
public:
    enum class Status { Running, Passed, Failed };

    ScriptRunner(engine::Engine& engine, std::vector<Command> commands, ScriptActions& actions);

    // Call before every frame: runs commands until one has to wait for frames.
    Status step();
    // "line N: <the line>: <what was found>" once Failed.
    const std::string& failure() const { return failure_; }

    // The object at a path in the active scene, else among the objects kept across loads.
    static engine::SceneObject* findPath(engine::Engine& engine, const std::string& path);

private:
    // True when the condition holds; otherwise `found` says what was there instead.
    bool holds(const Condition& c, std::string& found);
    Status fail(const Command& c, const std::string& found);

    engine::Engine& engine_;
    std::vector<Command> commands_;
    ScriptActions& actions_;
    std::size_t next_ = 0;
    bool waiting_ = false;
    double waitStart_ = 0.0;
    std::vector<int> keysToRelease_;
    std::string failure_;
};

}  // namespace app
