#pragma once
#include <string>

#include "engine/core/object.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;

// Something attached to a scene object. Lifecycle hooks run on the main thread:
// awake() once, when the object is first active in the hierarchy (all awake() of a scene
// before any start()); onEnable()/onDisable() whenever the component becomes active and
// enabled or stops being so; onDestroy() once, before it is freed.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
};

}  // namespace engine
