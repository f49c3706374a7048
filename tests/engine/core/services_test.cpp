/*
 * Tests two ways of reaching something by its class. Behaviours register a single static instance
 * in awake(), either replacing the earlier one or giving way to it, and scene loads show which
 * copy remains. Engine services are reached through accessors that end the program with a named
 * message when the service was never added.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/single_instance.h"

namespace {

using engine::Engine;

// Reached by its class, like the game's managers; one stays alive across scene loads.
class Manager : public engine::Behaviour, public engine::SingleInstance<Manager> {
public:
    void awake() override { becomeInstance(); }
};
class Survivor : public engine::Behaviour, public engine::SingleInstance<Survivor> {
public:
    void awake() override {
        // A false result means another copy already holds the place, so this one must not be kept
        // across loads.
        if (!keepFirstInstance()) return;
        engine().scenes().keepAcrossLoads(object());
    }
};

struct InstanceFixture : ::testing::Test {
    Engine engine{Engine::Config{}};
    InstanceFixture() {
        engine.log().setEcho(false);
        engine.scenes().registerScene("Menu", 0, [](engine::Scene& s) {
            s.create("manager").add<Manager>();
            s.create("survivor").add<Survivor>();
        });
        // An empty scene, so that loading it removes the manager without putting a new one in its
        // place.
        engine.scenes().registerScene("Other", 1, [](engine::Scene&) {});
    }
    void load(const char* name) {
        engine.scenes().loadScene(name);
        // This frame performs the switch, and the one after it runs the new scene once before the
        // test looks.
        engine.runFrame(1.f / 60.f);
        engine.runFrame(1.f / 60.f);
    }
};

TEST_F(InstanceFixture, AnInstanceEmptiesWithItsSceneAndTheNextSceneReplacesIt) {
    load("Menu");
    Manager* first = Manager::instance.get();
    ASSERT_NE(first, nullptr);
    load("Other");
    EXPECT_EQ(Manager::instance.get(), nullptr);  // never a dangling pointer to the old scene
    load("Menu");
    // Only presence is checked, since a new manager could be given the same address as the old
    // one.
    EXPECT_NE(Manager::instance.get(), nullptr);
}

TEST_F(InstanceFixture, ASurvivorKeepsItsFirstCopyAndALaterCopyDestroysItself) {
    load("Menu");
    Survivor* first = Survivor::instance.get();
    ASSERT_NE(first, nullptr);
    load("Other");
    load("Menu");  // builds a second survivor, which must give way
    EXPECT_EQ(Survivor::instance.get(), first);
    EXPECT_EQ(engine.scenes().active().find("survivor"), nullptr);
}

TEST(ServicesDeathTest, AMissingServiceIsNamedAndStopsTheProgramInEveryBuild) {
    // In this style the dying statement runs in a freshly started copy of the test program, which
    // avoids forking a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Engine engine{Engine::Config{}};
    engine.log().setEcho(false);
    // The text is matched against stderr, so the message has to get there even though log echo is
    // off.
    EXPECT_DEATH(engine.store(), "the store service was never added");
    EXPECT_DEATH(engine.tweens(), "the tweens service was never added");
}

}  // namespace
