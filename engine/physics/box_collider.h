#pragma once
#include "engine/physics/collider.h"

namespace engine {

// An oriented box: `size` in the object's local space around `center`, scaled with the object.
class BoxCollider : public Collider {
public:
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);
    Vec3 extents() const override { return size_; }

private:
    Vec3 size_{1.f};
};

}  // namespace engine
