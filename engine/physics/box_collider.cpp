/*
 * Stores the box's new size and has the base class announce it.
 */
#include "engine/physics/box_collider.h"

namespace engine {

void BoxCollider::setSize(const Vec3& size) {
    size_ = size;
    shapeChanged();
}

}  // namespace engine
