#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"

namespace engine {

class Behaviour;
class Engine;

// Owns scene objects. Structural changes made during a walk over the behaviours are safe:
// destroyed objects stop receiving callbacks at once and are freed at the end of the frame;
// objects created during a walk join the next one.
class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    Engine& engine() const { return engine_; }

    SceneObject& create(std::string name, SceneObject* parent = nullptr);
    // Builds a template (a function that creates objects in this scene) and places its root;
    // the awake() of everything it created runs after the whole template is built.
    SceneObject& instantiate(const std::function<SceneObject&(Scene&)>& build, const Vec3& position,
                             const Quat& rotation);
    void destroy(SceneObject& object);
    // Removes one component: onDisable/onDestroy now, freed at the end of the frame.
    void destroy(Component& component);

    // Groups creation so that awake() runs only once the whole batch exists.
    void beginBatch() { ++batchDepth_; }
    void endBatch();

    SceneObject* find(std::string_view path) const;  // "Root/Child" from a root object
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    std::vector<SceneObject*> roots() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // The one behaviour of a type among active objects (first created), or nullptr.
    template <class T>
    T* findBehaviour(bool includeInactive = false) const {
        for (Behaviour* b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b))
                if (includeInactive || t->isActiveAndEnabled()) return t;
        return nullptr;
    }

    // Frame walks (driven by the engine).
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void runLateUpdate();
    // Frees destroyed objects.
    void flush();
    // Calls onDisable/onDestroy on everything and frees it (scene unload).
    void unloadAll();

    // Moves a root object, with its descendants, into another scene (objects kept across loads).
    void moveTo(SceneObject& root, Scene& other);

private:
    friend class SceneObject;
    void registerComponent(SceneObject& owner, Component& component);
    // awake() of every component never awake, then onEnable() of the enabled ones.
    void activateAll(const std::vector<SceneObject*>& objects);
    void deactivateAll(const std::vector<SceneObject*>& objects);
    void destroyNow(SceneObject& object);

    Engine& engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    std::vector<SceneObject*> pendingWake_;
    int batchDepth_ = 0;
    bool hasDestroyed_ = false;
};

}  // namespace engine
