#pragma once

namespace traffic {

// How a driver picks its acceleration: keep to a wanted speed, and keep a safe gap, one that
// grows with speed, to whatever is ahead (a car, the bus, or a stop line treated as a car at
// rest). The gap rule brakes harder the faster it closes in.
class CarPlanner {
public:
    struct Tuning {
        float maxAcceleration = 1.8f;  // m/s²
        float comfortBraking = 2.5f;   // m/s²
        float hardBraking = 7.f;       // m/s², never more
        float minimumGap = 2.f;        // m, standing
        float headway = 1.2f;          // s
    };
    // What lies ahead: the gap in metres to the nearest thing in the way (bumper to bumper) and
    // its speed along the lane; no gap when the way is clear.
    struct Ahead {
        bool blocked = false;
        float gap = 0.f;
        float speed = 0.f;
    };

    CarPlanner() = default;
    explicit CarPlanner(Tuning tuning) : tuning_(tuning) {}

    float acceleration(float speed, float wantedSpeed, const Ahead& ahead) const;
    // The nearer of two things ahead.
    static Ahead nearer(const Ahead& a, const Ahead& b);
    // A stop line `distance` metres ahead, as a standing obstacle.
    static Ahead stopAt(float distance) { return {true, distance, 0.f}; }
    // Can a car at `speed` still stop within `distance` at comfortable braking?
    bool canStop(float speed, float distance) const;
    // The highest speed now that still slows to `later` within `distance`.
    float speedBefore(float later, float distance) const;

    const Tuning& tuning() const { return tuning_; }

private:
    Tuning tuning_;
};

}  // namespace traffic
