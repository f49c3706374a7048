#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

struct Collision;
class Collider;
class Log;

// A component with frame callbacks, routines and timed calls. Override only what you need.
// Frame order: see engine.h.
class Behaviour : public Component {
public:
    // First frame while active and enabled, before any update() of that frame.
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    // Once per new contact pair, after the physics step; both objects' behaviours are told.
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    // Pointer went down / up on the UI element of this object.
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}

    bool started() const { return started_; }

    // Routines: stopped when this object is switched off or destroyed.
    using RoutineId = unsigned;
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Timed calls by name, in game time. They keep running while the object is inactive
    // and end with the behaviour.
    void invoke(std::string name, float delay, std::function<void()> call);
    void invokeRepeating(std::string name, float delay, float rate, std::function<void()> call);
    void cancelInvoke(std::string_view name);
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

    // "A missing object stops the step that uses it": returns the object, or logs one line
    // naming what is missing and returns nullptr.
    template <class T>
    T* need(const Ref<T>& ref, std::string_view what) const {
        if (T* p = ref.get()) return p;
        reportMissing(what);
        return nullptr;
    }
    template <class T>
    T* need(T* p, std::string_view what) const {
        if (p) return p;
        reportMissing(what);
        return nullptr;
    }
    void reportMissing(std::string_view what) const;

private:
    friend class Scene;
    bool started_ = false;
};

}  // namespace engine
