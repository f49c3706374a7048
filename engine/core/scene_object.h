#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// A named object in a scene: tag, layer, active flag, transform and components.
// Create with Scene::create(); destroy with Scene::destroy().
class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const;
    bool destroyed() const { return destroyed_; }

    // Constructs a component in place. During a scene build or an instantiate() its awake()
    // waits for the whole batch; otherwise it runs at once (if the object is active).
    template <class T, class... Args>
    T& add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; includeInactive as in editors.
    template <class T>
    T* getInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = get<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->object().template getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    T* getInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->object().template get<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Child number n, or nullptr.
    SceneObject* child(std::size_t n) const;
    // Descendant by a slash-separated path of names ("Panel/Button"), or nullptr.
    SceneObject* find(std::string_view path) const;
    // "Root/Child/Grandchild" from the scene root.
    std::string path() const;

private:
    friend class Scene;
    friend class Transform;
    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    void collectChanged(bool parentActive, std::vector<SceneObject*>& changed);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
