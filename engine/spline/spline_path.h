#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

// A smooth path through control points (a Catmull-Rom curve), in the object's local space, so
// that it moves with its object. Distances are along the curve in world units (the object is
// taken as unscaled).
class SplinePath : public Component {
public:
    const std::vector<Vec3>& points() const { return points_; }
    void setPoints(std::vector<Vec3> localPoints);

    float length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
    // Clamped to 0..length().
    Vec3 localPointAt(float distance) const;
    Vec3 pointAt(float distance) const;      // world
    Vec3 directionAt(float distance) const;  // world, unit (forward along the path)

private:
    static constexpr int kSamplesPerSegment = 24;
    Vec3 curve(float u) const;  // u in 0..segments
    float paramAt(float distance) const;

    std::vector<Vec3> points_;
    std::vector<float> lengths_;  // arc length at each sample
};

}  // namespace engine
