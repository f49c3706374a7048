/*
 * Checks how a passenger in the wrong place fails the level, and how a waiting passenger walks and
 * is put away again. The fixtures store a scene builder in extra, load() brings the scene up, and
 * the tests then drive the bus or let bodies fall frame by frame. Touching a standing passenger
 * slows the game to 0.15 for three real seconds, while a passenger inside a failure volume fails
 * three game seconds later at normal speed. Both paths raise the HUD's gameOver flag, and the
 * result follows a frame later. The builder has to be in place before load() runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/animator.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "failure_scene.h"
#include "game/mission/end.h"
#include "game/mission/hood_script.h"
#include "game/mission/passenger_controller_script.h"
#include "game/mission/passenger_entrance.h"
#include "game/shell/keys.h"

using engine::SceneObject;
using engine::Vec3;

namespace {

// A standing passenger (a kinematic body, as the stops keep them) 20 m up the road.
class PassengerHit : public FailureScene {
protected:
    // Only stores the builder, so it must be called before load(). The tag is captured by value
    // because the lambda outlives this call.
    void place(const std::string& tag) {
        extra = [this, tag](engine::Scene& scene) {
            SceneObject& p = scene.create("Passenger");
            p.setTag(tag);
            p.transform().setPosition({0.f, 0.f, 20.f});
            auto& box = p.add<engine::BoxCollider>();
            box.setSize({0.8f, 1.8f, 0.8f});
            // Centred at half its height, the 1.8 m box stands on the road, from y = 0 to y = 1.8.
            box.setCenter({0.f, 0.9f, 0.f});
            p.add<engine::Rigidbody>().setKinematic(true);
            passenger = &p;
        };
    }
    // An exact comparison, so a scale merely close to 0.15, as in a gradual fade, would not count
    // as slowed.
    bool slowed() { return engine.time().timeScale == 0.15f; }
    // Null until the stored builder has run.
    SceneObject* passenger = nullptr;
};

TEST_F(PassengerHit, HitRunsThreeRealSecondsOfSlowMotionThenEndsAsCrash) {
    place("Passengers");
    load();
    // Starts from a non-zero sum, so that the 0 at the end proves the earnings were wiped.
    engine.store().set(keys::Earning, 500);
    drive(1.f);
    ASSERT_TRUE(runUntil([&] { return slowed(); }, 10.f)) << "the bus never touched the passenger";
    // Measured on the unscaled clock, because at a scale of 0.15 three real seconds are just 0.45
    // s of game time.
    const double hitAt = engine.time().unscaledTime;
    EXPECT_EQ(bannerText->text(), "You Killed Cop");
    EXPECT_FLOAT_EQ(controls->alpha, 0.f);
    EXPECT_FALSE(controls->blocksRaycasts);
    drive(0.f);

    run(1.2f);
    EXPECT_NEAR(banner->transform().localPosition().x, 0.f, 1e-3f);  // slid in
    bool steady = true;
    ASSERT_TRUE(runUntil(
        [&] {
            // Tested before the scale: the frame that raises gameOver also puts the scale back to
            // 1, and must not count as a break in the slow motion.
            if (hud->gameOver) return true;
            steady = steady && slowed();
            return false;
        },
        5.f));
    EXPECT_TRUE(steady);
    // The tolerance is one and a half sixtieths of a second, 25 ms, as the end can be seen only at
    // a frame boundary.
    EXPECT_NEAR(engine.time().unscaledTime - hitAt, 3.0, 1.5 / 60.0);
    EXPECT_EQ(engine.time().timeScale, 1.f);

    // The flag goes up in one frame and the result scene is checked after the next.
    engine.runFrame(kFrame);
    EXPECT_TRUE(inResultScene());
    EXPECT_EQ(outcome(), keys::kCrash);
    EXPECT_EQ(engine.store().get(keys::FailReason), "PassengerHit");
    EXPECT_EQ(engine.store().get(keys::Earning), 0);
}

// The HUD decides on its slowed clock before the delayed failure fires: a clock that runs out
// within the 3 real seconds (0.45 s of game time at 0.15) ends as "TimeUp", a longer one as
// "Crash". Either way the slow motion ends, in the result scene if need be.
TEST_F(PassengerHit, ClockRunningOutDuringTheSlowMotionEndsAsTimeUp) {
    // The cases lie on both sides of 0.45 s. A clock of 0.44 s lasts 0.44 / 0.15 = 2.93 real
    // seconds and runs out just before the crash; 0.6 s would need 4 and is overtaken by it.
    const struct {
        float clockAtHit;
        const char* outcome;
    } cases[] = {{0.3f, keys::kTimeUp}, {0.44f, keys::kTimeUp}, {0.6f, keys::kCrash}, {2.5f, keys::kCrash}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clockAtHit);
        // The cases share one engine. A scale left at 0.15 by the case before would make slowed()
        // true at once, before the bus has touched anyone.
        engine.time().timeScale = 1.f;
        place("Passengers");
        load();
        drive(1.f);
        ASSERT_TRUE(runUntil([&] { return slowed(); }, 10.f));
        // Set at the moment of the hit, so the time spent driving up the road does not eat into
        // the case's clock.
        hud->mytime = c.clockAtHit;
        ASSERT_TRUE(runUntil([&] { return inResultScene(); }, 5.f));
        EXPECT_EQ(outcome(), c.outcome);
        // Longer than the whole three seconds of slow motion, so the scale is checked after its
        // end even when the result scene came early.
        run(3.1f);
        EXPECT_EQ(engine.time().timeScale, 1.f);
    }
}

// The parameter is the tag given to the passenger in the road.
class OtherTags : public PassengerHit, public ::testing::WithParamInterface<const char*> {};

TEST_P(OtherTags, TouchFailsNothing) {
    place(GetParam());
    load();
    drive(1.f);
    run(6.f);
    // The bus did run into it and stands behind it.
    EXPECT_LT(bus->transform().position().z, 20.f - 5.f);
    // Together the two bounds show that the bus came up the road and was held by the body: passing
    // through it would have taken z beyond 15.
    EXPECT_GT(bus->transform().position().z, 5.f);
    EXPECT_EQ(engine.time().timeScale, 1.f);
    EXPECT_FALSE(hud->gameOver);
    // The banner keeps the text it has before a hit, which would change it to "You Killed Cop".
    EXPECT_EQ(bannerText->text(), "Passenger Lost");
    EXPECT_FLOAT_EQ(controls->alpha, 1.f);
    EXPECT_FALSE(inResultScene());
}

// The lower-case "passengers" shows that the tag is matched with regard to case.
INSTANTIATE_TEST_SUITE_P(Tags, OtherTags, ::testing::Values("Untagged", "Player", "Back Door", "passengers"));

// A failure volume by the road; a body dropped into it from above.
class FailureVolume : public FailureScene {
protected:
    // The volume reaches up to y = 2 and the body's lower face starts at 4.75, so the body begins
    // outside and has to fall 2.75 m to enter. Like place(), this must come before load().
    void drop(const std::string& tag) {
        extra = [this, tag](engine::Scene& scene) {
            SceneObject& volume = scene.create("End");
            volume.transform().setPosition({10.f, 1.f, 0.f});
            auto& box = volume.add<engine::BoxCollider>();
            box.setSize({4.f, 2.f, 4.f});
            // As a trigger the volume lets the body sink in instead of carrying it on top.
            box.setTrigger(true);
            volume.add<End>();
            SceneObject& body = scene.create("Falling");
            body.setTag(tag);
            body.transform().setPosition({10.f, 5.f, 0.f});
            body.add<engine::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
            body.add<engine::Rigidbody>();
        };
    }
};

TEST_F(FailureVolume, PassengerInsideFailsThreeGameSecondsLaterWithoutSlowMotion) {
    drop("Passengers");
    load();
    // The banner rests near x = -2000, off the screen. Its first movement is the visible sign that
    // the body has entered, and the three seconds are counted from there.
    ASSERT_TRUE(runUntil([&] { return banner->transform().localPosition().x > -1999.f; }, 3.f));
    const double entered = engine.time().time;
    EXPECT_EQ(engine.time().timeScale, 1.f);
    EXPECT_FLOAT_EQ(controls->alpha, 1.f);
    run(1.2f);
    EXPECT_NEAR(banner->transform().localPosition().x, 0.f, 1e-3f);
    EXPECT_EQ(bannerText->text(), "Passenger Lost");  // the volume does not change it
    ASSERT_TRUE(runUntil([&] { return hud->gameOver; }, 3.f));
    EXPECT_NEAR(engine.time().time - entered, 3.0, 2.0 / 60.0);
    engine.runFrame(kFrame);
    EXPECT_EQ(outcome(), keys::kCrash);
    EXPECT_EQ(engine.store().get(keys::FailReason), "PassengerHit");
}

TEST_F(FailureVolume, OtherBodiesInsideFailNothing) {
    drop("Player");
    load();
    // Leaves time for the fall and for the three-second delay, so a late failure would show as
    // well.
    run(5.f);
    EXPECT_FALSE(hud->gameOver);
    EXPECT_LT(banner->transform().localPosition().x, -1999.f);
    EXPECT_FALSE(inResultScene());
}

// A passenger controller whose passenger is standing in its holder, and a rear door.
class PassengerWalk : public FailureScene {
protected:
    // Sets the builder in the constructor, so the tests need no more than load(). The pointers
    // below are filled when the builder runs and are null before that.
    PassengerWalk() {
        extra = [this](engine::Scene& scene) {
            holder = &scene.create("Holder");
            holder->transform().setPosition({5.f, 0.f, 5.f});
            body = &scene.create("Passenger", holder);
            body->setTag("Passengers");
            body->transform().setLocalPosition({1.f, 0.f, 0.f});
            body->add<engine::BoxCollider>().setSize({0.8f, 1.8f, 0.8f});
            body->add<engine::Rigidbody>().setKinematic(true);
            animator = &body->add<engine::Animator>();
            handle = &scene.create("Handle");
            handle->transform().setPosition({-5.f, 0.f, 5.f});
            controller = &holder->add<PassengerControllerScript>();
            controller->passenger = body;
            controller->m_animatorObj = animator;
            controller->targettowardsHardle = handle;
            // The same as the passenger's starting local position, which is where it returns when
            // it is put away.
            controller->temporaryPosition = {1.f, 0.f, 0.f};

            entrance = &scene.create("Entrance");
            entrance->transform().setPosition({-10.f, 1.f, 20.f});
            auto& box = entrance->add<engine::BoxCollider>();
            box.setSize({2.f, 2.f, 2.f});
            box.setTrigger(true);
            entrance->add<PassengerEntrance>();
        };
    }
    // A body tagged `tag` dropped into the entrance volume.
    void dropIntoEntrance(const std::string& tag) {
        // Creates the body in the running scene, not through the builder, so it may be called only
        // after load().
        SceneObject& door = engine.scenes().active().create("Door");
        door.setTag(tag);
        door.transform().setPosition({-10.f, 4.f, 20.f});
        door.add<engine::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
        door.add<engine::Rigidbody>();
    }
    SceneObject* holder = nullptr;
    SceneObject* body = nullptr;
    SceneObject* handle = nullptr;
    SceneObject* entrance = nullptr;
    engine::Animator* animator = nullptr;
    PassengerControllerScript* controller = nullptr;
};

TEST_F(PassengerWalk, WithNeitherFlagThePassengerStandsStill) {
    load();
    EXPECT_EQ(PassengerControllerScript::instance.get(), controller);
    // Longer than the five seconds after which a parked bus puts the passenger away, so a delayed
    // reaction would show too.
    run(6.f);
    EXPECT_FALSE(animator->getBool("IsParked"));
    EXPECT_TRUE(body->get<engine::Rigidbody>()->isKinematic());
    EXPECT_TRUE(holder->activeSelf());
}

TEST_F(PassengerWalk, ArrivingBusSetsThePassengerWalkingUnderPhysics) {
    load();
    // Stands for the bus's arrival; a single frame is enough for the controller to act on it.
    controller->isVehicleArrive = true;
    engine.runFrame(kFrame);
    EXPECT_TRUE(animator->getBool("IsParked"));
    EXPECT_FALSE(body->get<engine::Rigidbody>()->isKinematic());
}

TEST_F(PassengerWalk, ParkedBusTurnsThePassengerThenPutsItAwayFiveSecondsLater) {
    load();
    // Moved off its place so that the return to (1, 0, 0) can be seen. In the world it stands at
    // (8, 0, 7), and the handle at (-5, 0, 5) lies in direction (-13, 0, -2), whose normalised x
    // is about -0.99.
    body->transform().setLocalPosition({3.f, 0.f, 2.f});
    controller->isvehicleParked = true;
    run(1.f);
    EXPECT_TRUE(animator->getBool("IsParked"));
    // Facing the handle, which lies along -x.
    const Vec3 facing = body->transform().forward();
    EXPECT_LT(facing.x, -0.9f);
    EXPECT_TRUE(controller->isvehicleParked);
    // Brings the total to 5.1 s, just past the five-second delay.
    run(4.1f);
    EXPECT_FALSE(controller->isvehicleParked);
    EXPECT_FALSE(animator->getBool("IsParked"));
    EXPECT_EQ(body->transform().localPosition(), Vec3(1.f, 0.f, 0.f));
    EXPECT_TRUE(body->get<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(holder->activeSelf());
}

TEST_F(PassengerWalk, BackDoorInTheEntrancePutsTheWalkingPassengerAway) {
    load();
    controller->isVehicleArrive = true;
    dropIntoEntrance("Back Door");
    // Here the passenger object itself is switched off, whereas the parked bus switches off its
    // holder.
    ASSERT_TRUE(runUntil([&] { return !body->activeSelf(); }, 3.f));
    EXPECT_FALSE(controller->isVehicleArrive);
}

TEST_F(PassengerWalk, OtherBodiesInTheEntranceChangeNothing) {
    load();
    controller->isVehicleArrive = true;
    // Carries the passenger's own tag, which must not count as the bus's door.
    dropIntoEntrance("Passengers");
    run(3.f);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_TRUE(controller->isVehicleArrive);
}

}  // namespace
