#include "game/effects/sliding_door.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/core/scene_object.h"

float SlidingDoor::openness() const {
    if (!gate || openAngle == 0.f) return 0.f;
    const engine::Quat q = gate->transform().localRotation();
    const float turned = glm::degrees(2.f * std::acos(std::clamp(std::fabs(q.w), 0.f, 1.f)));
    return std::clamp(turned / std::fabs(openAngle), 0.f, 1.f);
}

void SlidingDoor::lateUpdate() {
    // The leaves' places as built are their shut places.
    if (closed_.size() != leaves.size()) {
        shown_ = -1.f;
        closed_.clear();
        for (const auto& leaf : leaves)
            closed_.push_back(leaf ? leaf->transform().localPosition() : engine::Vec3(0.f));
    }
    const float f = openness();
    // Shut and already so: leave the leaves' transforms untouched (a write counts as a move).
    if (f == shown_) return;
    shown_ = f;
    // Out first, then along: a plug door clears the body before it slides.
    const float out = stepOut * std::clamp(f / 0.25f, 0.f, 1.f);
    const float along = slide * std::clamp((f - 0.15f) / 0.85f, 0.f, 1.f);
    for (std::size_t i = 0; i < leaves.size() && i < closed_.size(); ++i)
        if (leaves[i])
            leaves[i]->transform().setLocalPosition(closed_[i] +
                                                    engine::Vec3(out, 0.f, i % 2 ? -along : along));
}
