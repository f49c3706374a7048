#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class SceneObject;

// Position, rotation and scale relative to the parent; world values are derived on demand.
// Re-parenting is safe from any callback (it does not change the scene's walk).
class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void setLocalPosition(const Vec3& p);
    void setLocalRotation(const Quat& q);
    void setLocalEulerAngles(const Vec3& degrees);
    void setLocalScale(const Vec3& s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& world);
    void setRotation(const Quat& world);
    void setEulerAngles(const Vec3& degrees);
    void setPositionAndRotation(const Vec3& world, const Quat& rotation);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    Mat4 localToWorld() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const;

    Transform* parent() const { return parent_; }
    // keepWorld: the object stays where it is in the world (its local values change).
    void setParent(Transform* parent, bool keepWorld = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* child(std::size_t n) const { return n < children_.size() ? children_[n] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* find(const char* name) const;  // direct child by name
    Transform* root();
    bool isChildOf(const Transform& ancestor) const;
    std::size_t siblingIndex() const;

    // Bumped on every change of this transform or an ancestor's; lets bodies see teleports.
    unsigned revision() const { return revision_; }

private:
    friend class SceneObject;
    friend class Scene;
    void detachChild(Transform* child);
    void touch();

    SceneObject& owner_;
    Vec3 localPosition_{0.f};
    Quat localRotation_{1.f, 0.f, 0.f, 0.f};
    Vec3 localScale_{1.f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned revision_ = 0;
};

}  // namespace engine
