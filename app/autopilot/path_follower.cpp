#include "app/autopilot/path_follower.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace app {

namespace {
constexpr float kPi = 3.14159265358979f;

float wrapAngle(float a) {
    while (a > kPi) a -= 2.f * kPi;
    while (a < -kPi) a += 2.f * kPi;
    return a;
}
}  // namespace

void PathFollower::setPath(const std::vector<glm::vec2>& points, float stopShort) {
    stopShort_ = std::max(0.f, stopShort);
    points_.clear();
    for (const glm::vec2& p : points)  // drop repeated points: they have no direction
        if (points_.empty() || glm::distance(points_.back(), p) > 1e-3f) points_.push_back(p);
    cumulative_.assign(points_.size(), 0.f);
    for (std::size_t i = 1; i < points_.size(); ++i)
        cumulative_[i] = cumulative_[i - 1] + glm::distance(points_[i - 1], points_[i]);
    segment_ = 0;
    along_ = 0.f;
    arrived_ = false;
    remaining_ = cumulative_.empty() ? 0.f : std::max(0.f, cumulative_.back() - stopShort_);
}

// The speed wanted at distance `along` from the start: limited by the stop at the end and by
// every corner ahead, each reachable with the planned deceleration.
float PathFollower::targetSpeed(float along) const {
    const float total = cumulative_.back() - stopShort_;
    const float toEnd = std::max(0.f, total - along);
    // A crawl of at most approachSpeed keeps it rolling until it is inside the stop radius.
    const float crawl = std::min(tuning_.approachSpeed, toEnd);
    float v = std::min(tuning_.cruiseSpeed,
                       std::max(std::sqrt(2.f * tuning_.deceleration * std::max(0.f, toEnd - 0.3f)), crawl));
    // Settle on the stop's line before arriving: a long vehicle needs room to straighten.
    if (toEnd < tuning_.finalStretch) v = std::min(v, tuning_.finalSpeed);
    for (std::size_t i = 1; i + 1 < points_.size(); ++i) {
        const float at = cumulative_[i];
        if (at < along - 2.f) continue;
        const float ahead = at - along;
        if (ahead > 60.f) break;
        const glm::vec2 a = points_[i] - points_[i - 1], b = points_[i + 1] - points_[i];
        const float turn = std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.f, 1.f));
        if (turn < 0.02f) continue;
        // The bend's curvature over the two segments around the point limits the sideways pull.
        const float curvature = turn / std::max(0.5f * (glm::length(a) + glm::length(b)), 0.5f);
        const float corner =
            std::max(tuning_.cornerSpeed, std::sqrt(tuning_.lateralAcceleration / curvature));
        v = std::min(v, std::sqrt(corner * corner + 2.f * tuning_.deceleration * std::max(0.f, ahead)));
    }
    return v;
}

DriveCommand PathFollower::update(const VehicleState& s) {
    DriveCommand cmd;
    if (!hasPath()) {
        cmd.brake = 1.f;
        return cmd;
    }
    // Project onto the path, searching forward from the current segment.
    float bestDist = 1e30f, along = 0.f;
    std::size_t best = segment_;
    for (std::size_t i = segment_; i + 1 < points_.size() && i < segment_ + 4; ++i) {
        const glm::vec2 a = points_[i], b = points_[i + 1];
        const glm::vec2 ab = b - a;
        const float t = std::clamp(glm::dot(s.position - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
        const float d = glm::distance(s.position, a + ab * t);
        if (d < bestDist) {
            bestDist = d;
            best = i;
            along = cumulative_[i] + t * glm::length(ab);
        }
    }
    segment_ = best;
    along_ = along;
    const float total = cumulative_.back();
    remaining_ = std::max(0.f, total - stopShort_ - along);

    // The look-ahead point, clamped to the end of the path.
    const float look = tuning_.minLookAhead + tuning_.lookAheadPerSpeed * std::fabs(s.speed);
    const float targetAlong = std::min(total, along + look);
    std::size_t k = segment_;
    while (k + 1 < cumulative_.size() - 1 && cumulative_[k + 1] < targetAlong) ++k;
    const float segLen = cumulative_[k + 1] - cumulative_[k];
    const float f = segLen > 0.f ? (targetAlong - cumulative_[k]) / segLen : 0.f;
    glm::vec2 target = points_[k] + (points_[k + 1] - points_[k]) * std::clamp(f, 0.f, 1.f);
    if (shift_ != 0.f && segLen > 0.f) {
        const glm::vec2 d = (points_[k + 1] - points_[k]) / segLen;
        target += glm::vec2(-d.y, d.x) * shift_;  // the driver's left, +x being the right of +z
    }
    glm::vec2 toTarget = target - s.position;
    float dist = glm::length(toTarget);
    if (dist < 0.5f) {  // at the very end: hold the final direction
        toTarget = points_.back() - points_[points_.size() - 2];
        dist = glm::length(toTarget);
    }
    const float desired = std::atan2(toTarget.x, toTarget.y);
    const float alpha = wrapAngle(desired - s.heading);
    const float steerAngle = std::atan2(2.f * tuning_.wheelBase * std::sin(alpha), std::max(dist, 1.f));
    cmd.steer = std::clamp(steerAngle / (tuning_.maxSteerDegrees * kPi / 180.f), -1.f, 1.f);

    if (remaining_ < tuning_.stopRadius) {
        cmd.brake = 1.f;
        arrived_ = std::fabs(s.speed) < 0.05f;
        return cmd;
    }
    const float want = targetSpeed(along);
    const float error = want - s.speed;
    if (error > 0.f) {
        cmd.throttle = std::clamp(0.35f + 0.25f * error, 0.f, 1.f);
    } else if (error < -0.3f) {
        cmd.brake = std::clamp(-0.4f * error, 0.f, 1.f);
    }
    return cmd;
}

std::vector<glm::vec2> PathFollower::ahead(float distance) const {
    std::vector<glm::vec2> out;
    if (!hasPath()) return out;
    const float end = along_ + distance;
    for (std::size_t i = segment_; i + 1 < points_.size(); ++i) {
        const float a = cumulative_[i], b = cumulative_[i + 1];
        if (b <= along_) continue;
        const float span = std::max(b - a, 1e-4f);
        if (out.empty())
            out.push_back(points_[i] +
                          (points_[i + 1] - points_[i]) * std::clamp((along_ - a) / span, 0.f, 1.f));
        if (b >= end) {
            out.push_back(points_[i] +
                          (points_[i + 1] - points_[i]) * std::clamp((end - a) / span, 0.f, 1.f));
            break;
        }
        out.push_back(points_[i + 1]);
    }
    return out;
}

}  // namespace app
