/*
 * Executes a parsed command list against a running engine, one step() per frame. next_ marks the
 * current command: step() moves it past commands that finish at once and returns Running as soon
 * as one needs frames to pass. Conditions go through holds(), which reads the scenes, the store
 * and the log itself and asks ScriptActions about UI text and interactability. What cannot be
 * carried out ends in fail(), whose message failure() hands out. The wait state and the keys due
 * for release carry over from one step() to the next.
 */
#include "app/script_runner.h"

#include "app/printable.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"

namespace app {

// Engine and actions are kept as references, so both must outlive the runner; the command list is
// moved in and owned.
ScriptRunner::ScriptRunner(engine::Engine& engine, std::vector<Command> commands, ScriptActions& actions)
    : engine_(engine), commands_(std::move(commands)), actions_(actions) {}

// The active scene wins when both hold an object at the path. Null when neither does, which
// callers must check.
engine::SceneObject* ScriptRunner::findPath(engine::Engine& engine, const std::string& path) {
    if (auto* o = engine.scenes().active().find(path)) return o;
    return engine.scenes().persistent().find(path);
}

// Leaves next_ on the failed command, so another step() would try it again; the caller is expected
// to stop at Failed.
ScriptRunner::Status ScriptRunner::fail(const Command& c, const std::string& found) {
    failure_ = "line " + std::to_string(c.line) + ": " + printable(c.source) + ": " + printable(found, 240);
    return Status::Failed;
}

namespace {
// Whatever is not one of the first five operators counts as >=, so op must be checked before it
// gets here.
bool compare(long long a, const std::string& op, long long b) {
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (op == "<") return a < b;
    if (op == "<=") return a <= b;
    if (op == ">") return a > b;
    return a >= b;
}
}  // namespace

// Fills found before comparing, on success too, so its text means something only when the result
// is false. The first switch settles the kinds that need no object; the others leave it and share
// the lookup below.
bool ScriptRunner::holds(const Condition& c, std::string& found) {
    using K = Condition::Kind;
    switch (c.kind) {
        case K::Scene:
            found = "scene is \"" + engine_.scenes().active().name() + "\"";
            return engine_.scenes().active().name() == c.subject;
        case K::Int: {
            const long long v = engine_.store().getInt(c.subject, 0);
            found = c.subject + " is " + std::to_string(v);
            return compare(v, c.op, c.number);
        }
        case K::String: {
            const std::string v = engine_.store().getString(c.subject);
            found = c.subject + " is \"" + v + "\"";
            return v == c.text;
        }
        case K::LogContains:
            found = "no log line contains it";
            return engine_.log().contains(c.subject);
        case K::Active:
        case K::Inactive:
        case K::Text:
        case K::Interactable:
            break;
    }
    engine::SceneObject* o = findPath(engine_, c.subject);
    // A missing object makes even Inactive false: an object has to exist to count as inactive.
    if (!o) {
        found = "no object at " + c.subject;
        return false;
    }
    switch (c.kind) {
        case K::Active:
            found = c.subject + " is inactive";
            return o->activeInHierarchy();
        case K::Inactive:
            found = c.subject + " is active";
            return !o->activeInHierarchy();
        case K::Interactable:
            found = c.subject + " is not interactable";
            return o->activeInHierarchy() && actions_.interactable(*o);
        case K::Text: {
            std::string t;
            // An object without text fails here, even if the expected string is empty.
            if (!actions_.text(*o, t)) {
                found = c.subject + " has no text";
                return false;
            }
            found = "text is \"" + t + "\"";
            return t == c.text;
        }
        default:
            return false;
    }
}

ScriptRunner::Status ScriptRunner::step() {
    // Keys pressed by a Key command in the previous call go up first, so exactly the frame in
    // between saw them down, and the same key can be pressed again below.
    for (int k : keysToRelease_) engine_.input().injectKeyUp(static_cast<engine::Key>(k));
    keysToRelease_.clear();
    // Summed frame times can land a hair short of a round number; without this margin a wait could
    // last one frame too long.
    constexpr double kEpsilon = 1e-6;
    const double now = engine_.time().unscaledTime;
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_];
        std::string found;
        switch (c.kind) {
            case Command::Kind::Wait:
                // waiting_ tells the first visit from later ones. A wait of 1 s begun at 5.0 is
                // still Running at 5.98 and done at 6.0; a wait of 0 ends in the same call.
                if (!waiting_) {
                    waiting_ = true;
                    waitStart_ = now;
                }
                if (now - waitStart_ + kEpsilon < c.seconds) return Status::Running;
                // Left set, it would make the next wait count from this one's start.
                waiting_ = false;
                break;
            case Command::Kind::WaitUntil:
                // The condition is tested before the time-out, so it may still come true on the
                // last frame; a time-out of 0 gives it a single test.
                if (holds(c.condition, found)) {
                    waiting_ = false;
                    break;
                }
                if (!waiting_) {
                    waiting_ = true;
                    waitStart_ = now;
                }
                if (now - waitStart_ + kEpsilon >= c.seconds)
                    return fail(c, "still not true after " + std::to_string(c.seconds) + " s; " + found);
                return Status::Running;
            case Command::Kind::Expect:
                if (!holds(c.condition, found)) return fail(c, found);
                break;
            case Command::Kind::Click:
            case Command::Kind::Press:
            case Command::Kind::Release: {
                // Looked up when the command runs, since the active scene may have changed since
                // the script started.
                engine::SceneObject* o = findPath(engine_, c.argument);
                if (!o) return fail(c, "no object at " + c.argument);
                const auto kind = c.kind == Command::Kind::Click   ? ScriptActions::Pointer::Click
                                  : c.kind == Command::Kind::Press ? ScriptActions::Pointer::Press
                                                                   : ScriptActions::Pointer::Release;
                if (!actions_.pointer(kind, *o, found)) return fail(c, found);
                break;
            }
            case Command::Kind::Key:
            case Command::Kind::KeyDown:
            case Command::Kind::KeyUp: {
                const engine::Key key = engine::keyFromName(c.argument);
                if (key == engine::Key::Unknown) return fail(c, "unknown key " + c.argument);
                if (c.kind == Command::Kind::KeyUp) {
                    engine_.input().injectKeyUp(key);
                } else {
                    engine_.input().injectKeyDown(key);
                }
                if (c.kind == Command::Kind::Key) {
                    // Held for one frame, released before the next.
                    keysToRelease_.push_back(static_cast<int>(key));
                    // The return skips the increment after the switch; without this one the key
                    // would be pressed again on the next call.
                    ++next_;
                    return Status::Running;
                }
                break;
            }
            case Command::Kind::Drive:
                if (!actions_.drive(c.throttle, c.steer, c.brake, found)) return fail(c, found);
                break;
            case Command::Kind::Autopilot:
                if (!actions_.autopilot(c.on, found)) return fail(c, found);
                break;
            case Command::Kind::Screenshot:
                if (!actions_.screenshot(c.argument, found)) return fail(c, found);
                break;
        }
        ++next_;
    }
    return Status::Passed;
}

}  // namespace app
