/*
 * Keeps a scene's objects and drives their components through awake, enable, start, update,
 * disable and destroy. Objects sit in objects_ in creation order, and behaviours are also listed
 * in behaviours_ as raw pointers for the frame walks. A new component on an active object wakes at
 * once or, inside a batch, when the outermost endBatch() runs; runStarts() must then start a
 * behaviour before the update walks call it. Destroying runs the callbacks and marks the object,
 * while its memory stays until flush().
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/routine_scheduler.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { unloadAll(); }

SceneObject& Scene::create(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    if (parent) {
        o.activeInHierarchy_ = parent->activeInHierarchy();
        o.transform_.parent_ = &parent->transform();
        parent->transform().children_.push_back(&o.transform_);
    }
    return o;
}

SceneObject& Scene::instantiate(const std::function<SceneObject&(Scene&)>& build, const Vec3& position,
                                const Quat& rotation) {
    beginBatch();
    SceneObject& root = build(*this);
    // Placed before the batch ends, so awake() already sees the final position; inside an outer
    // batch the waking waits for that one to end.
    root.transform().setPositionAndRotation(position, rotation);
    endBatch();
    return root;
}

void Scene::registerComponent(SceneObject& owner, Component& component) {
    if (auto* b = dynamic_cast<Behaviour*>(&component)) behaviours_.push_back(b);
    if (batchDepth_ > 0) {
        // Skips only repeats in a row: owners A, A, B, A are stored as A, B, A, and endBatch()
        // removes the rest.
        if (pendingWake_.empty() || pendingWake_.back() != &owner) pendingWake_.push_back(&owner);
        return;
    }
    if (owner.activeInHierarchy()) activateAll({&owner});
}

void Scene::endBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<SceneObject*> wake;
    // Emptied first, so that callbacks which open a batch of their own collect into a fresh list.
    wake.swap(pendingWake_);
    // Sorting by address serves only the duplicate removal and the binary search; the walk over
    // objects_ sets the waking order.
    std::sort(wake.begin(), wake.end());
    wake.erase(std::unique(wake.begin(), wake.end()), wake.end());
    std::vector<SceneObject*> active;
    for (auto& o : objects_)  // creation order
        if (std::binary_search(wake.begin(), wake.end(), o.get()) && o->activeInHierarchy() &&
            !o->destroyed())
            active.push_back(o.get());
    activateAll(active);
}

void Scene::activateAll(const std::vector<SceneObject*>& objects) {
    // Components added during these callbacks take part too (index loops re-read sizes).
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SceneObject* o = objects[i];
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (c->awakened_ || o->destroyed() || !o->activeInHierarchy()) continue;
            // Set before the call, so a nested activation started from awake() does not wake the
            // component twice.
            c->awakened_ = true;
            c->awake();
        }
    }
    // The awake() pass over the whole list comes first, so an onEnable() may use components of the
    // other objects.
    for (SceneObject* o : objects) {
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            if (!c->awakened_ || c->enabledCalled_ || !c->enabled_ || o->destroyed() ||
                !o->activeInHierarchy())
                continue;
            c->enabledCalled_ = true;
            c->onEnable();
        }
    }
}

void Scene::deactivateAll(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects) {
        for (std::size_t k = 0; k < o->components_.size(); ++k) {
            Component* c = o->components_[k].get();
            // Done even for a disabled behaviour, since starting a routine requires only that the
            // object is active.
            if (auto* b = dynamic_cast<Behaviour*>(c)) engine_.routines().stopOwnedBy(*b);
            // Only a component that got onEnable() gets onDisable(); clearing the flag lets a
            // later activation enable it again.
            if (!c->enabledCalled_) continue;
            c->enabledCalled_ = false;
            c->onDisable();
        }
    }
}

void Scene::destroy(SceneObject& object) {
    if (object.destroyed_) return;
    std::vector<SceneObject*> subtree{&object};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(&c->object());
    std::vector<SceneObject*> active;
    for (SceneObject* o : subtree)
        if (o->activeInHierarchy_ && !o->destroyed_) active.push_back(o);
    deactivateAll(active);
    for (SceneObject* o : subtree) {
        // An earlier callback may have destroyed this object through a nested destroy().
        if (o->destroyed_) continue;
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            // Catches routines that an onDisable() above started while the object still counted as
            // active.
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) engine_.routines().stopOwnedBy(*b);
            if (c->awakened_) c->onDestroy();
            c->markDestroyed();
        }
        o->markDestroyed();
    }
    hasDestroyed_ = true;
}

void Scene::destroy(Component& c) {
    if (!c.alive() || !c.object_ || c.object_->destroyed_) return;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) engine_.routines().stopOwnedBy(*b);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
    if (c.awakened_) c.onDestroy();
    c.markDestroyed();
    hasDestroyed_ = true;
}

void Scene::flush() {
    if (!hasDestroyed_) return;
    hasDestroyed_ = false;
    // Must come before the components are freed, because alive() is read through these raw
    // pointers.
    behaviours_.erase(
        std::remove_if(behaviours_.begin(), behaviours_.end(), [](Behaviour* b) { return !b->alive(); }),
        behaviours_.end());
    for (auto& o : objects_) {
        if (o->destroyed_) continue;
        auto& cs = o->components_;
        cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return !c->alive(); }), cs.end());
    }
    for (auto& o : objects_) {
        if (!o->destroyed_) continue;
        Transform* parent = o->transform_.parent_;
        // A parent that is being freed too needs no detaching; a surviving one would keep a
        // dangling child pointer.
        if (parent && !parent->object().destroyed_) parent->detachChild(&o->transform_);
    }
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                     [](Behaviour* b) { return b->object().destroyed(); }),
                      behaviours_.end());
    // Free in reverse creation order so children go before the objects they hang from.
    std::vector<std::unique_ptr<SceneObject>> dead;
    // Keeps both halves in creation order: A, B, C, D with B and D destroyed becomes A, C and B,
    // D, and then D is freed before B.
    auto it = std::stable_partition(objects_.begin(), objects_.end(), [](auto& o) { return !o->destroyed_; });
    for (auto d = it; d != objects_.end(); ++d) dead.push_back(std::move(*d));
    objects_.erase(it, objects_.end());
    while (!dead.empty()) dead.pop_back();
}

void Scene::unloadAll() {
    // roots() returns a separate list and freeing waits for flush(), so callbacks that destroy
    // other roots leave these pointers valid.
    for (SceneObject* r : roots()) destroy(*r);
    flush();
}

std::vector<SceneObject*> Scene::roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->transform_.parent_ && !o->destroyed_) out.push_back(o.get());
    return out;
}

// For "Car/Wheel", roots named Car are tried in turn and each is asked for Wheel, so a second Car
// is reached if the first has none. Inactive roots match too, unlike in the tag searches.
SceneObject* Scene::find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->destroyed_ || o->transform_.parent_ || o->name() != first) continue;
        if (slash == std::string_view::npos) return o.get();
        if (SceneObject* hit = o->find(path.substr(slash + 1))) return hit;
    }
    return nullptr;
}

SceneObject* Scene::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

void Scene::runStarts() {
    // Behaviours appended by a start() are reached in this same pass; one that is asleep or
    // disabled stays unstarted until a later pass.
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ || !b->awakened_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->start();
    }
}

namespace {
// Index loop: behaviours created during the walk are appended and wait for their start().
template <class Call>
void walkStarted(const std::vector<Behaviour*>& behaviours, Call call) {
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (b->started() && b->isActiveAndEnabled()) call(*b);
    }
}
}  // namespace

void Scene::runFixedUpdate() {
    walkStarted(behaviours_, [](Behaviour& b) { b.fixedUpdate(); });
}
void Scene::runUpdate() {
    walkStarted(behaviours_, [](Behaviour& b) { b.update(); });
}
void Scene::runLateUpdate() {
    walkStarted(behaviours_, [](Behaviour& b) { b.lateUpdate(); });
}

void Scene::moveTo(SceneObject& root, Scene& other) {
    if (&other == this || root.transform_.parent_) return;
    std::vector<SceneObject*> subtree{&root};
    for (std::size_t i = 0; i < subtree.size(); ++i)
        for (Transform* c : subtree[i]->transform_.children()) subtree.push_back(&c->object());
    for (SceneObject* o : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == o; });
        if (it == objects_.end()) continue;
        // Only ownership moves; the object keeps its address, so the Transform links within the
        // tree stay valid.
        other.objects_.push_back(std::move(*it));
        objects_.erase(it);
        o->scene_ = &other;
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), b), behaviours_.end());
                other.behaviours_.push_back(b);
            }
    }
}

}  // namespace engine
