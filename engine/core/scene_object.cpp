/*
 * Keeps an object's components and its active state, and finds descendants by name path. A change
 * of the active flag, or of the parent in Transform::setParent(), ends in refreshActive(), which
 * first updates the cached activeInHierarchy_ through the affected subtree and then hands the
 * changed objects to the scene as one batch. New components pass through attach(), which takes
 * ownership before the scene registers them.
 */
#include "engine/core/scene_object.h"

#include "engine/core/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Components go first: they may still look at their object while being torn down.
    components_.clear();
}

Engine& SceneObject::engine() const { return scene_->engine(); }

void SceneObject::attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Back pointer and ownership are in place before the scene is told, so code run by the
    // registration can already reach the object and find the component.
    c.object_ = this;
    components_.push_back(std::move(component));
    scene_->registerComponent(*this, c);
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    const Transform* parent = transform_.parent();
    refreshActive(parent ? parent->object().activeInHierarchy() : true);
}

void SceneObject::collectChanged(bool parentActive, std::vector<SceneObject*>& changed) {
    const bool now = parentActive && activeSelf_;
    // Children depend on this object only through its effective state, so when that is unchanged
    // the whole subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    changed.push_back(this);
    for (Transform* c : transform_.children()) c->object().collectChanged(now, changed);
}

void SceneObject::refreshActive(bool parentActive) {
    std::vector<SceneObject*> changed;
    collectChanged(parentActive, changed);
    if (changed.empty()) return;
    // The walk starts at one object and goes down only through objects that changed, so the first
    // entry's new state holds for the whole list.
    if (changed.front()->activeInHierarchy_)
        scene_->activateAll(changed);
    else
        scene_->deactivateAll(changed);
}

SceneObject* SceneObject::child(std::size_t n) const {
    Transform* t = transform_.child(n);
    return t ? &t->object() : nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    // For "Panel/Button" the first pass moves to the child Panel, the second to its child Button.
    // The first live match wins without backtracking, so a second Panel is not searched.
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (Transform* c : at->transform_.children())
            if (!c->object().destroyed() && c->object().name() == part) {
                next = &c->object();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at == this ? nullptr : at);
}

std::string SceneObject::path() const {
    std::string p = name_;
    for (const Transform* t = transform_.parent(); t; t = t->parent()) p = t->object().name() + "/" + p;
    return p;
}

}  // namespace engine
