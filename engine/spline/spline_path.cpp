/*
 * Answers position and direction queries by distance along a curve. setPoints samples the curve
 * into lengths_, a running arc length; paramAt searches that table to turn a distance into a curve
 * parameter, and curve evaluates it. points_ and lengths_ have to match, so setPoints rebuilds
 * them together.
 */
#include "engine/spline/spline_path.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/transform.h"

namespace engine {

void SplinePath::setPoints(std::vector<Vec3> localPoints) {
    points_ = std::move(localPoints);
    lengths_.clear();
    // The table stays empty here, so callers of paramAt check the point count first.
    if (points_.size() < 2) return;
    const int segments = int(points_.size()) - 1;
    const int samples = segments * kSamplesPerSegment;
    lengths_.reserve(std::size_t(samples) + 1);
    lengths_.push_back(0.f);
    Vec3 prev = curve(0.f);
    for (int i = 1; i <= samples; ++i) {
        const Vec3 p = curve(float(i) / float(kSamplesPerSegment));
        lengths_.push_back(lengths_.back() + glm::distance(prev, p));
        prev = p;
    }
}

Vec3 SplinePath::curve(float u) const {
    const int segments = int(points_.size()) - 1;
    // The parameter at the very end belongs to the last segment: with 4 points, u = 3 gives i = 2
    // and t = 1.
    const int i = std::clamp(int(std::floor(u)), 0, segments - 1);
    const float t = std::clamp(u - float(i), 0.f, 1.f);
    // The end points are repeated so that the curve starts and ends on them.
    const Vec3& p0 = points_[std::size_t(std::max(i - 1, 0))];
    const Vec3& p1 = points_[std::size_t(i)];
    const Vec3& p2 = points_[std::size_t(i) + 1];
    const Vec3& p3 = points_[std::size_t(std::min(i + 2, segments))];
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

float SplinePath::paramAt(float distance) const {
    const float d = std::clamp(distance, 0.f, length());
    const auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
    // At full length upper_bound returns end(), hence the cap. With lengths 0, 2, 6 and d = 3, hi
    // is 2, lo is 1 and f is 0.25.
    const std::size_t hi = std::min<std::size_t>(std::size_t(it - lengths_.begin()), lengths_.size() - 1);
    const std::size_t lo = hi == 0 ? 0 : hi - 1;
    const float span = lengths_[hi] - lengths_[lo];
    const float f = span > 0.f ? (d - lengths_[lo]) / span : 0.f;
    return (float(lo) + f) / float(kSamplesPerSegment);
}

Vec3 SplinePath::localPointAt(float distance) const {
    if (points_.empty()) return Vec3(0.f);
    if (points_.size() == 1) return points_.front();
    return curve(paramAt(distance));
}

Vec3 SplinePath::pointAt(float distance) const { return transform().transformPoint(localPointAt(distance)); }

Vec3 SplinePath::directionAt(float distance) const {
    if (points_.size() < 2) return transform().forward();
    const float u = paramAt(distance);
    const float h = 0.25f / float(kSamplesPerSegment);
    const float maxU = float(points_.size() - 1);
    // Central difference over a quarter sample to either side, one-sided at the ends.
    const Vec3 d = curve(std::min(u + h, maxU)) - curve(std::max(u - h, 0.f));
    const float len = glm::length(d);
    return len > 1e-7f ? transform().transformDirection(d / len) : transform().forward();
}

}  // namespace engine
