/*
 * Stores position, rotation and scale relative to the parent and works out world values by walking
 * up the parent chain on each request. World setters convert back into the parent's space and
 * store local values. Changes end in touch(), which raises the revision of the whole subtree, and
 * a new parent also makes the owner refresh its active state.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/scene_object.h"

namespace engine {

Vec3 Transform::localEulerAngles() const { return eulerFromQuat(localRotation_); }

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    touch();
}
void Transform::setLocalRotation(const Quat& q) {
    // Normalized on every store, since the inverse and the products elsewhere are meant for unit
    // rotations.
    localRotation_ = glm::normalize(q);
    touch();
}
void Transform::setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    touch();
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Ancestors multiply from the left, so the local rotation applies first and the root's last.
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

Vec3 Transform::eulerAngles() const { return eulerFromQuat(rotation()); }

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // A plain product per axis that ignores rotations between the levels.
    for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::setPosition(const Vec3& world) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(world) : world);
}

void Transform::setRotation(const Quat& world) {
    // Solves parent * local = world for local, so that rotation() gives back the requested value.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }

void Transform::setPositionAndRotation(const Vec3& world, const Quat& q) {
    if (parent_) {
        // Writes the fields directly so that the subtree is touched once instead of twice.
        localPosition_ = parent_->inverseTransformPoint(world);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = world;
        localRotation_ = glm::normalize(q);
    }
    touch();
}

Vec3 Transform::forward() const { return rotation() * kForward; }
Vec3 Transform::right() const { return rotation() * kRight; }
Vec3 Transform::up() const { return rotation() * kUp; }

Mat4 Transform::localToWorld() const {
    // Read from right to left: scale, then rotate, then translate, the same order as
    // transformPoint().
    Mat4 m = glm::translate(Mat4(1.f), localPosition_) * glm::toMat4(localRotation_) *
             glm::scale(Mat4(1.f), localScale_);
    return parent_ ? parent_->localToWorld() * m : m;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    // With position (1,0,0), scale 2 and no rotation, the local point (3,0,0) becomes (7,0,0) in
    // the parent's space.
    Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    // Undoes the steps of transformPoint() in reverse, outermost ancestor first: 7 minus position
    // 1, divided by scale 2, is 3 again.
    const Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    const Vec3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis scaled to zero has no inverse; it yields 0 instead of an infinity or NaN.
    return Vec3(localScale_.x != 0.f ? unrotated.x / localScale_.x : 0.f,
                localScale_.y != 0.f ? unrotated.y / localScale_.y : 0.f,
                localScale_.z != 0.f ? unrotated.z / localScale_.z : 0.f);
}

Vec3 Transform::transformDirection(const Vec3& local) const { return rotation() * local; }

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // Read before the links change, because both values are derived through the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    if (parent_) parent_->detachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Position and rotation are kept, but the local scale is not adjusted, so lossyScale() follows
    // the new parent.
    if (keepWorld) {
        setPositionAndRotation(worldPos, worldRot);
    } else {
        touch();
    }
    // Comes last, since it may call into the scene, which should see the finished hierarchy.
    // Without a parent only the object's own flag counts.
    owner_.refreshActive(parent_ ? parent_->object().activeInHierarchy() : true);
}

void Transform::detachChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Transform* Transform::find(const char* name) const {
    for (Transform* c : children_)
        if (c->object().name() == name) return c;
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // Starts at this transform itself, so a transform counts as a child of itself.
    for (const Transform* p = this; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

std::size_t Transform::siblingIndex() const {
    if (!parent_) return 0;
    const auto& c = parent_->children_;
    return static_cast<std::size_t>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::touch() {
    ++revision_;
    // World values of descendants depend on this transform, so their revisions must rise as well.
    // The cost grows with the size of the subtree.
    for (Transform* c : children_) c->touch();
}

}  // namespace engine
