#pragma once
#include <cstddef>
#include <deque>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/single_instance.h"
#include "game/mission/point_in_time.h"

namespace engine {
class Rigidbody;
}

// Records the bus's last seconds, one pose per physics step, and plays them back in reverse
// on a rewind, one pose per step, until the record is used up.
class TimeBody : public engine::Behaviour, public engine::SingleInstance<TimeBody> {
public:
    bool isRewinding = false;
    float recordTime = 5.f;  // seconds the record spans

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void update() override;

    // The rewind control's operation: no re-arming of the camera and the water.
    void StartRewindGP();
    // Key Z: a rewind that also re-arms the chase camera (5 s) and the water (12 s).
    void StartRewind();
    // Ends the rewind and hands the bus back to physics; the Z key or the record running out calls it.
    void StopRewind();
    // One playback step.
    void Rewind();
    // One recording step for the engine's physics step.
    void Record();
    // One recording step for a physics step of `stepLength` seconds.
    void Record(float stepLength);
    // Re-arms the chase camera after 5 s and the water 7 s later; StartRewind runs it.
    engine::Routine EnableWaterCollider();

    // N: recordTime over the step length, rounded to the nearest integer, halves to even.
    // The record holds at most N + 1 samples.
    static int recordSteps(float recordTime, float stepLength);

    std::size_t recordedCount() const { return pointsInTime.size(); }
    // Newest first; only valid while recordedCount() > n.
    const PointInTime& recorded(std::size_t n) const { return pointsInTime[n]; }

private:
    std::deque<PointInTime> pointsInTime;  // newest first
    engine::Ref<engine::Rigidbody> rb;
};
