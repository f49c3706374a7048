/*
 * Steps a physics world and checks which objects are told about contacts and triggers, how often
 * and in what order. Recorder behaviours write down the name of each object they meet, so an
 * expected list proves both that an event came and that it did not repeat. Positions and sizes are
 * chosen so that shapes overlap, or clear each other, by known amounts. Events are delivered while
 * steps() runs, so tests read the lists afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/collision.h"
#include "physics_fixture.h"

using engine::RaycastHit;

using engine::Vec3;

namespace {

// Writes down every contact and trigger callback it receives.
class Recorder : public engine::Behaviour {
public:
    std::vector<std::string> collisions, triggers;
    // Points from the other object towards the one that owns this recorder, so the two sides of a
    // contact see opposite signs.
    Vec3 lastNormal{0.f};
    std::function<void(engine::Collider&)> onTrigger;
    void onCollisionEnter(const engine::Collision& c) override {
        collisions.push_back(c.object->name());
        lastNormal = c.normal;
    }
    // The name is stored before the hook runs, since the hook may destroy the other object.
    void onTriggerEnter(engine::Collider& other) override {
        triggers.push_back(other.object().name());
        // The hook is optional, and calling an empty std::function throws.
        if (onTrigger) onTrigger(other);
    }
};

using EventsTest = PhysicsFixture;

TEST_F(EventsTest, LandingOnTheGroundIsOneContactForBothSides) {
    auto& g = ground();
    auto& groundLog = g.add<Recorder>();
    // A crate of height 1 rests with its centre at 0.5 when its underside is on the ground at 0.
    auto& crate = box("Crate", {0.f, 2.f, 0.f}, {1.f, 1.f, 1.f});
    body(crate, 5.f);
    auto& crateLog = crate.add<Recorder>();

    steps(150);  // falls, lands, rests for about two seconds
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
    // One entry after many steps at rest: a contact that lasts is reported when it begins, not at
    // every step.
    ASSERT_EQ(crateLog.collisions, std::vector<std::string>{"Ground"});
    EXPECT_EQ(groundLog.collisions, std::vector<std::string>{"Crate"});
    EXPECT_GT(crateLog.lastNormal.y, 0.9f);  // from the ground towards the crate
    EXPECT_LT(groundLog.lastNormal.y, -0.9f);
    EXPECT_TRUE(crateLog.triggers.empty());
}

// The world keeps small pools of contacts; a crowd beyond them must still land and be told.
TEST_F(EventsTest, MoreRestingBodiesThanThePoolsHoldAllLandAndAreTold) {
    ground();
    std::vector<Recorder*> logs;
    std::vector<engine::SceneObject*> crates;
    for (int i = 0; i < 300; ++i) {
        // Lays out 20 crates to a row in 15 rows, 2 apart, which leaves a gap of 1 so that no
        // crate touches another. The integer division picks the row: crate 45 is in column 5 of
        // row 2, at x = -9 and z = -11.
        auto& crate = box("Crate" + std::to_string(i),
                          {float(i % 20) * 2.f - 19.f, 1.f, float(i / 20) * 2.f - 15.f}, {1.f, 1.f, 1.f});
        body(crate, 5.f);
        logs.push_back(&crate.add<Recorder>());
        crates.push_back(&crate);
    }
    steps(120);
    for (std::size_t i = 0; i < crates.size(); ++i) {
        EXPECT_NEAR(crates[i]->transform().position().y, 0.5f, 0.02f) << crates[i]->name();
        EXPECT_EQ(logs[i]->collisions, std::vector<std::string>{"Ground"}) << crates[i]->name();
    }
}

TEST_F(EventsTest, BodyResting_inATriggerBayEntersItOnce) {
    ground();
    // Spans heights 0 to 0.2, so a crate standing on the ground stays inside it.
    auto& bay = box("Bay", {0.f, 0.1f, 0.f}, {4.f, 0.2f, 8.f}, true);
    auto& bayLog = bay.add<Recorder>();
    auto& crate = box("Crate", {0.f, 1.5f, 0.f}, {1.f, 1.f, 1.f});
    body(crate, 5.f);
    auto& crateLog = crate.add<Recorder>();

    steps(200);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);  // the bay does not hold it up
    EXPECT_EQ(bayLog.triggers, std::vector<std::string>{"Crate"});
    EXPECT_EQ(crateLog.triggers, std::vector<std::string>{"Bay"});
    EXPECT_EQ(crateLog.collisions, std::vector<std::string>{"Ground"});
}

TEST_F(EventsTest, KinematicBodyEntersAgainOnlyAfterLeaving) {
    auto& volume = box("End", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
    auto& log = volume.add<Recorder>();
    auto& walker = box("Walker", {-5.f, 0.f, 0.f}, {0.5f, 1.8f, 0.5f});
    auto& rb = body(walker, 70.f);
    rb.setKinematic(true);

    // Moves in 40 equal steps by covering 1/(40 - i) of what is left. From -5 to 0 each step is
    // 0.125, and the last divides by 1 and lands on x itself.
    auto walkTo = [&](float x) {
        for (int i = 0; i < 40; ++i) {
            const float from = walker.transform().position().x;
            rb.movePosition({from + (x - from) / float(40 - i), 0.f, 0.f});
            // One step per move, so the position read on the next turn already includes this one.
            steps(1);
        }
    };
    walkTo(0.f);
    EXPECT_EQ(log.triggers.size(), 1u);
    steps(50);  // standing inside
    EXPECT_EQ(log.triggers.size(), 1u);
    EXPECT_NEAR(walker.transform().position().x, 0.f, 1e-4f);
    // The volume reaches x = 1 and the walker is 0.25 to each side, so they part beyond 1.25.
    // Going to 6 clears it fully, and coming back counts as a second entry.
    walkTo(6.f);
    walkTo(0.f);
    EXPECT_EQ(log.triggers.size(), 2u);
}

TEST_F(EventsTest, TriggerOnABodyMeetsStaticAndKinematicColliders) {
    // The bus turned into a trigger while it stands on the destination bay.
    ground();
    auto& bus = box("Bus", {0.f, 1.5f, 0.f}, {2.5f, 2.f, 10.f});
    auto& rb = body(bus, 1000.f);
    // As a trigger the bus has nothing to stand on, so the frozen axes are what hold it at 1.5.
    rb.setConstraints(engine::FreezeAll);
    bus.get<engine::BoxCollider>()->setTrigger(true);
    auto& busLog = bus.add<Recorder>();
    steps(2);
    auto& passenger = box("Passenger", {5.f, 1.f, 0.f}, {0.5f, 1.8f, 0.5f});
    body(passenger, 70.f).setKinematic(true);
    for (int i = 0; i < 30; ++i) {
        // Goes from 5 down to -1 in steps of 0.2. The half widths add up to 1.5, so the overlap
        // begins on step 18, at x = 1.4.
        passenger.get<engine::Rigidbody>()->movePosition({5.f - 0.2f * float(i + 1), 1.f, 0.f});
        steps(1);
    }
    EXPECT_EQ(busLog.triggers, std::vector<std::string>{"Passenger"});
    EXPECT_NEAR(bus.transform().position().y, 1.5f, 1e-5f);  // frozen: a trigger does not fall through
}

TEST_F(EventsTest, CallbacksMayDisableOrDestroyWhatTheyMeet) {
    ground();
    auto& bay = box("Bay", {0.f, 0.5f, 0.f}, {4.f, 1.f, 4.f}, true);
    auto& bayLog = bay.add<Recorder>();
    // Destroys the visitor from inside the callback, while the step that reported it is still
    // running.
    bayLog.onTrigger = [&](engine::Collider& other) { scene().destroy(other.object()); };
    auto& crate = box("Crate", {0.f, 3.f, 0.f}, {1.f, 1.f, 1.f});
    body(crate);
    // Starts 3 higher than the first crate, so it reaches the bay later and must be reported after
    // the first has been destroyed.
    auto& second = box("Second", {0.f, 6.f, 0.f}, {1.f, 1.f, 1.f});
    body(second);
    steps(150);
    EXPECT_EQ(bayLog.triggers, (std::vector<std::string>{"Crate", "Second"}));
    // Both bodies went with their objects; the ground and the bay were given none.
    EXPECT_EQ(world_->bodyCount(), 0u);

    // A collider switched off while inside and on again is a new pair.
    auto& third = box("Third", {0.f, 0.5f, 0.f}, {1.f, 1.f, 1.f});
    body(third).setKinematic(true);
    // Without this the hook would destroy the third box on its first entry.
    bayLog.onTrigger = nullptr;
    steps(5);
    // The steps while disabled let the pair end. Switching the collider on again then gives a
    // second "Third", although the box never moved.
    third.get<engine::BoxCollider>()->setEnabled(false);
    steps(5);
    third.get<engine::BoxCollider>()->setEnabled(true);
    steps(5);
    EXPECT_EQ(bayLog.triggers, (std::vector<std::string>{"Crate", "Second", "Third", "Third"}));
}

// The boxes overlap from x = -0.5 to 1, but neither has a body, so even the trigger reports
// nothing.
TEST_F(EventsTest, StaticCollidersNeverMeetEachOther) {
    auto& a = box("A", {0.f, 0.f, 0.f}, {2.f, 2.f, 2.f});
    auto& b = box("B", {0.5f, 0.f, 0.f}, {2.f, 2.f, 2.f}, true);
    auto& la = a.add<Recorder>();
    auto& lb = b.add<Recorder>();
    steps(10);
    EXPECT_TRUE(la.collisions.empty() && la.triggers.empty());
    EXPECT_TRUE(lb.collisions.empty() && lb.triggers.empty());
}

TEST_F(EventsTest, MovingBodyHittingAKinematicPassengerTellsBoth) {
    ground();
    auto& bus = box("Bus", {0.f, 1.1f, 0.f}, {2.5f, 2.f, 6.f});
    auto& rb = body(bus, 2000.f);
    rb.setConstraints(engine::FreezeRotation);
    auto& busLog = bus.add<Recorder>();
    auto& cop = box("Cop", {0.f, 0.95f, 8.f}, {0.5f, 1.8f, 0.5f});
    cop.setTag("Passengers");
    body(cop, 70.f).setKinematic(true);
    auto& copLog = cop.add<Recorder>();
    // The bus starts 0.1 above the ground; these steps let it settle first, which puts "Ground"
    // ahead of "Cop" in its list.
    steps(20);
    rb.setVelocity({0.f, 0.f, 6.f});
    steps(60);
    EXPECT_EQ(busLog.collisions, (std::vector<std::string>{"Ground", "Cop"}));
    EXPECT_EQ(copLog.collisions, std::vector<std::string>{"Bus"});
    // The bus is 3 long in front of its centre and the cop's near face is at 7.75, so they touch
    // at z = 4.75. Unhindered, 60 steps of 0.02 seconds at speed 6 would carry the bus to 7.2.
    EXPECT_LT(bus.transform().position().z, 6.f);  // stopped by it, not through it
}

TEST_F(EventsTest, CollidersOnChildrenRideWithTheBodyAndNeverMeetIt) {
    ground();
    auto& bus = box("Bus", {0.f, 1.5f, 0.f}, {2.5f, 2.f, 8.f});  // hovering: nothing slows it
    auto& rb = body(bus, 5000.f);
    rb.setUseGravity(false);
    rb.setConstraints(engine::FreezeRotation | engine::FreezePositionY);
    auto& busLog = bus.add<Recorder>();
    // The door gets no body of its own, so its collider belongs to the body of the bus.
    auto& door = scene().create("Door", &bus);
    door.setTag("Back Door");
    // The door spans x from 1.1 to 1.5, while the side of the bus ends at 1.25 and the bumper at
    // 1.3. The entrance begins at 1.4, so of the three just the door can reach it.
    door.transform().setLocalPosition({1.3f, 0.f, -2.f});
    auto& doorBox = door.add<engine::BoxCollider>();
    doorBox.setSize({0.4f, 1.8f, 1.2f});
    doorBox.setTrigger(true);
    auto& bumper = scene().create("Bumper", &bus);  // solid, overlapping the body it hangs on
    bumper.transform().setLocalPosition({0.f, -0.3f, 3.8f});
    bumper.add<engine::BoxCollider>().setSize({2.6f, 0.5f, 0.6f});
    auto& entrance =
        box("Entrance", {1.9f, 1.5f, 10.f}, {1.f, 2.f, 1.f}, true);  // beside the body, in the door's way
    auto& entranceLog = entrance.add<Recorder>();
    steps(50);
    EXPECT_NEAR(bus.transform().position().z, 0.f, 1e-3f);  // not pushed by its own bumper
    EXPECT_TRUE(busLog.collisions.empty());

    rb.setVelocity({0.f, 0.f, 4.f});
    steps(200);
    // 200 steps of 0.02 seconds at speed 4 make 16, so neither the bumper nor the entrance slowed
    // the bus.
    EXPECT_NEAR(bus.transform().position().z, 16.f, 0.1f);
    EXPECT_EQ(entranceLog.triggers, std::vector<std::string>{"Door"});
    RaycastHit hit;
    // Straight down at x = 1.3 the ray passes beside the bus body and meets the door, so a ray can
    // hit a trigger.
    ASSERT_TRUE(world_->raycast(door.transform().position() + Vec3(0.f, 5.f, 0.f), {0.f, -1.f, 0.f}, hit));
    EXPECT_EQ(&hit.collider->object(), &door);
    // The hit names the child as the object and the parent's body as the rigidbody.
    EXPECT_EQ(hit.rigidbody, &rb);
}

}  // namespace
