/*
 * Checks the record of bus poses and its playback. Physics steps add a pose at the front of the
 * record up to a fixed number, and a rewind takes poses off the front again, placing a kinematic
 * bus on them until the record is empty or the key is let go. A rewind that runs out gives the
 * controls back and recording starts afresh, while one cut short keeps what is left. Some tests
 * step the rewinder by hand, others run whole frames.
 */
#include "game/mission/time_body.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/vehicle/vehicle_camera.h"
#include "failure_scene.h"

using engine::Vec3;

namespace {

// One row: the time to record, the length of a physics step, and the step count expected from
// them.
struct StepCase {
    float recordTime;
    float step;
    int steps;
};

class RecordSteps : public ::testing::TestWithParam<StepCase> {};

// The steps of 0.5 are exact in binary, so the quotients are true halves. Rounding halves up would
// turn 2.5 into 3 and 0.5 into 1, where the table asks for 2 and 0.
TEST_P(RecordSteps, RoundToTheNearestHalvesToEven) {
    const StepCase c = GetParam();
    EXPECT_EQ(TimeBody::recordSteps(c.recordTime, c.step), c.steps) << c.recordTime << " / " << c.step;
}

INSTANTIATE_TEST_SUITE_P(Table, RecordSteps,
                         ::testing::Values(StepCase{5.f, 0.02f, 250}, StepCase{1.25f, 0.5f, 2},  // 2.5
                                           StepCase{1.75f, 0.5f, 4},                             // 3.5
                                           StepCase{0.75f, 0.5f, 2},                             // 1.5
                                           StepCase{2.25f, 0.5f, 4},                             // 4.5
                                           StepCase{1.3f, 0.5f, 3}, StepCase{1.2f, 0.5f, 2},
                                           StepCase{0.25f, 0.5f, 0}));  // 0.5

class Rewind : public FailureScene {
protected:
    // The record must not be empty: the count is unsigned, and subtracting one from zero would
    // wrap round to a huge index.
    const PointInTime& oldest() { return rewinder->recorded(rewinder->recordedCount() - 1); }
    static void expectPose(const engine::Transform& t, const PointInTime& p) {
        EXPECT_LT(glm::distance(t.position(), p.position), 1e-3f);
        // A quaternion and its negative are the same rotation, hence the absolute value. The bound
        // allows about half a degree.
        EXPECT_GT(std::abs(glm::dot(t.rotation(), p.rotation)), 0.99999f);
    }
};

// A physics step of 0.5 s keeps recordTime / 0.5 rounded (halves to even) plus one samples,
// the newest first.
TEST_F(Rewind, RecordKeepsNPlusOneSamplesNewestFirst) {
    load();
    // 1.25 / 0.5 = 2.5 rounds to 2 and keeps 3 samples; 1.75 / 0.5 = 3.5 rounds to 4 and keeps 5.
    const struct {
        float recordTime;
        std::size_t kept;
    } cases[] = {{1.25f, 3}, {1.75f, 5}};
    for (const auto& c : cases) {
        rewinder->recordTime = c.recordTime;
        while (rewinder->recordedCount() > 0) rewinder->Rewind();  // empties the record
        rewinder->StopRewind();
        for (int i = 0; i < 12; ++i) {
            bus->transform().setPosition({float(i), 0.1f, 0.f});
            // Called directly, with no frames in between, so the record holds just the poses set
            // in this loop.
            rewinder->Record(0.5f);
            EXPECT_LE(rewinder->recordedCount(), c.kept);
        }
        ASSERT_EQ(rewinder->recordedCount(), c.kept) << c.recordTime;
        EXPECT_FLOAT_EQ(rewinder->recorded(0).position.x, 11.f);
        // The poses are x = 0 to 11. With 3 kept the oldest is 9, with 5 it is 7.
        EXPECT_FLOAT_EQ(oldest().position.x, float(12 - c.kept));
    }
}

TEST_F(Rewind, RecordOfFiveSecondsNeverHoldsMoreThan251Samples) {
    load();
    drive(1.f);
    std::size_t most = 0;
    // Eight seconds of frames, well past the five that fill the record: 5 / 0.02 = 250 steps, plus
    // one.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        engine.runFrame(kFrame);
        most = std::max(most, rewinder->recordedCount());
    }
    EXPECT_EQ(most, 251u);
    EXPECT_EQ(rewinder->recordedCount(), 251u);
}

TEST_F(Rewind, RewindControlPlaysTheRecordBackToTheOldestPose) {
    // Set before load(), which places the bus; starting 50 m back gives it a longer run.
    spawnAt = {0.f, 0.1f, -50.f};
    load();
    drive(1.f);
    run(8.f);
    drive(0.f);
    controls->alpha = 0.f;  // as the fall into the water leaves them
    controls->blocksRaycasts = false;
    // A partly used offer, so its return to 0 after the rewind can be seen.
    offerFill->setFillAmount(0.6f);

    const PointInTime start(bus->transform().position(), bus->transform().rotation());
    const PointInTime target = oldest();
    const std::size_t samples = rewinder->recordedCount();
    std::vector<PointInTime> record;
    // Copied beforehand, because playing back uses the samples up.
    for (std::size_t i = 0; i < samples; ++i) record.push_back(rewinder->recorded(i));
    EXPECT_EQ(samples, 251u);
    EXPECT_GT(glm::distance(start.position, target.position), 30.f);  // five seconds of driving

    rewindControl->invokeClick();
    EXPECT_TRUE(rewinder->isRewinding);
    EXPECT_TRUE(busBody->isKinematic());

    const double began = engine.time().time;
    // Sample by sample, newest first.
    for (int frame = 0; frame < 120; ++frame) {
        engine.runFrame(kFrame);
        // Indexed by the samples used up, not by the frame number, since frames and physics steps
        // do not run one to one. None may have been played yet in the first frame, which the check
        // below allows for.
        const std::size_t played = samples - rewinder->recordedCount();
        if (played > 0) expectPose(bus->transform(), record[played - 1]);
    }
    ASSERT_TRUE(runUntil([&] { return rewinder->recordedCount() == 0; }, 10.f));
    // The step that played the last sample back has put the bus on the oldest pose.
    EXPECT_TRUE(rewinder->isRewinding);
    expectPose(bus->transform(), target);
    // 251 samples at 0.02 s take 5.02 s, so the playback runs at the speed of the recording.
    EXPECT_NEAR(engine.time().time - began, samples * engine::Time::kFixedStep, 0.05);

    // Using up the last sample does not end the rewind; a later step finds the record empty and
    // ends it.
    ASSERT_TRUE(runUntil([&] { return !rewinder->isRewinding; }, 1.f));
    EXPECT_FALSE(busBody->isKinematic());
    EXPECT_FLOAT_EQ(controls->alpha, 1.f);
    EXPECT_TRUE(controls->blocksRaycasts);
    EXPECT_FLOAT_EQ(offerFill->fillAmount(), 0.f);
    // Recording starts again from nothing.
    run(0.5f);
    // Half a second at 0.02 s a step makes 25 samples.
    EXPECT_NEAR(double(rewinder->recordedCount()), 25.0, 2.0);
}

TEST_F(Rewind, RewindWithAnEmptyRecordEndsAtTheNextStep) {
    load();
    while (rewinder->recordedCount() > 0) rewinder->Rewind();
    rewinder->StopRewind();
    // Hidden first, so that the 1 below proves the ending rewind showed the controls.
    controls->alpha = 0.f;
    rewinder->StartRewindGP();
    // Runs a single physics step by hand, which must be enough to end a rewind that has nothing to
    // play.
    rewinder->fixedUpdate();
    EXPECT_FALSE(rewinder->isRewinding);
    EXPECT_FALSE(busBody->isKinematic());
    EXPECT_FLOAT_EQ(controls->alpha, 1.f);
}

TEST_F(Rewind, LettingGoOfZStopsWhereTheBusIsAndRecordsInFront) {
    spawnAt = {0.f, 0.1f, -50.f};
    load();
    drive(1.f);
    run(6.f);
    drive(0.f);
    controls->alpha = 0.f;
    engine.input().injectKeyDown(engine::Key::Z);
    run(1.f);
    ASSERT_TRUE(rewinder->isRewinding);
    engine.input().injectKeyUp(engine::Key::Z);
    engine.runFrame(kFrame);
    EXPECT_FALSE(rewinder->isRewinding);
    EXPECT_FALSE(busBody->isKinematic());
    EXPECT_FLOAT_EQ(controls->alpha, 0.f);  // only a rewind that runs out shows them
    const std::size_t left = rewinder->recordedCount();
    // One second of holding the key uses up 1 / 0.02 = 50 of the 251 samples.
    EXPECT_NEAR(double(left), 251.0 - 50.0, 3.0);
    const PointInTime frontAtRelease = rewinder->recorded(0);

    run(0.2f);
    const std::size_t added = rewinder->recordedCount() - left;
    EXPECT_NEAR(double(added), 10.0, 1.0);
    // New samples go in front, so the one that led at release has moved back by their number. The
    // record holds about 211 here, below its limit, so the difference in count is exactly what was
    // added.
    EXPECT_EQ(rewinder->recorded(added).position, frontAtRelease.position);
}

// Key Z re-arms the chase camera 5 s and the water 12 s after it went down, even when let go
// at once; the rewind control re-arms nothing.
TEST_F(Rewind, KeyZRearmsTheCameraAtFiveAndTheWaterAtTwelveSeconds) {
    load();
    chase->setEnabled(false);
    waterCollider->setEnabled(false);
    engine.input().injectKeyDown(engine::Key::Z);
    engine.runFrame(kFrame);
    // Read after the frame that handled the key, as both delays count from there.
    const double down = engine.time().time;
    engine.input().injectKeyUp(engine::Key::Z);
    // Takes seconds since the key went down, not since the previous call. The checks fall 0.05 s,
    // three frames, either side of the two delays.
    auto at = [&](double seconds) { runUntil([&] { return engine.time().time >= down + seconds; }, 20.f); };
    at(4.95);
    EXPECT_FALSE(chase->enabled());
    at(5.05);
    EXPECT_TRUE(chase->enabled());
    EXPECT_FALSE(waterCollider->enabled());
    at(11.95);
    EXPECT_FALSE(waterCollider->enabled());
    at(12.05);
    EXPECT_TRUE(waterCollider->enabled());
}

TEST_F(Rewind, RewindControlRearmsNothingByItself) {
    load();
    chase->setEnabled(false);
    waterCollider->setEnabled(false);
    rewinder->StartRewindGP();
    // Past both the 5 s and the 12 s of key Z, so either delay would have shown by now.
    run(13.f);
    EXPECT_FALSE(chase->enabled());
    EXPECT_FALSE(waterCollider->enabled());
}

}  // namespace
