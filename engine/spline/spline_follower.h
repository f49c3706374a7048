#pragma once
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {

class SplinePath;

// Moves its object along a path: from the path's start, forward, at `speed` world units per
// second, facing the way it goes. Once: stops at the end (and holds there). PingPong: turns
// back at each end. Loop: jumps back to the start. In the physics step and through the object's
// Rigidbody when asked; destroy or disable it to let go of the object.
class SplineFollower : public Behaviour {
public:
    enum class Wrap : std::uint8_t { Once, PingPong, Loop };
    enum class UpdateMode : std::uint8_t { Frame, PhysicsStep };

    float speed = 1.f;
    Wrap wrap = Wrap::Once;
    UpdateMode updateMode = UpdateMode::Frame;
    bool moveThroughRigidbody = false;
    // Which axes of the path's direction turn the object; the others keep its own angles.
    bool rotateX = true, rotateY = true, rotateZ = true;

    SplinePath* path() const { return path_.get(); }
    // Starts again from the beginning of the new path, going forward.
    void setPath(SplinePath* path);
    float distance() const { return distance_; }
    void setDistance(float distance) { distance_ = distance; }
    bool goingForward() const { return direction_ > 0.f; }
    // Once mode at the end of its path.
    bool finished() const;

    void update() override;
    void fixedUpdate() override;

private:
    void advance(float dt);
    void place();

    Ref<SplinePath> path_;
    float distance_ = 0.f;
    float direction_ = 1.f;
    bool reported_ = false;
};

}  // namespace engine
