/*
 * Checks the life cycle of scene objects: when awake, enable, start, update and disable run, and
 * what happens when objects are switched, destroyed or created along the way. Behaviours write
 * "name:event" lines into a shared journal, and the tests compare its order with the calls they
 * made. setActive() and instantiate() act at once, while start() and update() need a frame.
 */
#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "support/recorder.h"

using engine::Engine;
using engine::Scene;
using engine::SceneObject;
using testing_support::Recorder;

namespace {

struct SceneFixture : ::testing::Test {
    std::vector<std::string> journal;  // outlives the engine, whose teardown still writes to it
    Engine engine{Engine::Config{}};
    SceneFixture() { engine.log().setEcho(false); }
    Scene& scene() { return engine.scenes().active(); }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.f / 60.f);
    }
};

// Reads another object's state in start(): it must already have run its awake().
class Peeker : public engine::Behaviour {
public:
    // The journal is held by reference, so it must outlive the behaviour.
    explicit Peeker(std::vector<std::string>& j) : journal(j) {}
    void awake() override { journal.push_back(object().name() + ":awake"); }
    void start() override { journal.push_back(object().name() + ":start"); }
    std::vector<std::string>& journal;
};

TEST_F(SceneFixture, EveryAwakeOfASceneRunsBeforeAnyStart) {
    engine.scenes().registerScene("Two", 1, [&](Scene& s) {
        s.create("A").add<Peeker>(journal);
        s.create("B").add<Peeker>(journal);
        s.create("C").add<Peeker>(journal);
    });
    engine.scenes().loadScene("Two");
    frame();  // the switch happens at the end of this frame
    frame();
    ASSERT_EQ(journal.size(), 6u);
    // The first three entries must be awakes and the last three starts. The order among A, B and C
    // is left open.
    for (int i = 0; i < 3; ++i) EXPECT_NE(journal[i].find(":awake"), std::string::npos) << journal[i];
    for (int i = 3; i < 6; ++i) EXPECT_NE(journal[i].find(":start"), std::string::npos) << journal[i];
}

TEST_F(SceneFixture, AwakeWaitsUntilTheObjectIsFirstActive) {
    SceneObject& panel = scene().create("Panel");
    // Switching the panel off before adding the behaviour is what delays its awake().
    panel.setActive(false);
    auto& rec = panel.add<Recorder>(journal);
    frame(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(rec.updates, 0);
    panel.setActive(true);
    // Both calls happen inside setActive(). The start() call waits for the next frame, where it
    // runs before the first update.
    EXPECT_EQ(journal, (std::vector<std::string>{"Panel:awake", "Panel:enable"}));
    frame();
    EXPECT_EQ(journal.back(), "Panel:start");
    EXPECT_EQ(rec.updates, 1);
}

TEST_F(SceneFixture, SwitchingAParentOffDisablesTheWholeSubtree) {
    SceneObject& root = scene().create("Root");
    SceneObject& child = scene().create("Child", &root);
    auto& rec = child.add<Recorder>(journal);
    frame();
    root.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched by its parent, which is why it comes back when the root is
    // switched on again.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(journal.back(), "Child:disable");
    frame(2);
    // The single update is from the frame before the switch; the two frames while it was off add
    // none.
    EXPECT_EQ(rec.updates, 1);
    root.setActive(true);
    EXPECT_EQ(journal.back(), "Child:enable");
    frame();
    EXPECT_EQ(rec.updates, 2);
}

// Destroys another object and creates one during its own update.
class Mutator : public engine::Behaviour {
public:
    SceneObject* victim = nullptr;
    std::vector<std::string>* journal = nullptr;
    void update() override {
        if (victim) object().scene().destroy(*victim);
        // Clearing the pointer keeps the next update from destroying the same object twice.
        victim = nullptr;
        if (!spawned) object().scene().create("Spawned").add<Recorder>(*journal);
        spawned = true;
    }
    // Limits the behaviour to one new object, however many frames it runs.
    bool spawned = false;
};

TEST_F(SceneFixture, DestroyAndCreateDuringAWalkAreSafe) {
    SceneObject& a = scene().create("A");
    auto& m = a.add<Mutator>();
    m.journal = &journal;
    SceneObject& b = scene().create("B");
    auto& rb = b.add<Recorder>(journal);
    // Taken while B is alive, so its removal can be checked without touching rb, which dangles
    // afterwards.
    engine::Ref<Recorder> ref(&rb);
    m.victim = &b;
    frame();  // B is destroyed before its turn in this walk
    EXPECT_FALSE(ref.get());
    EXPECT_EQ(scene().find("B"), nullptr);
    EXPECT_NE(scene().find("Spawned"), nullptr);
    frame();
    auto* spawned = scene().find("Spawned")->get<Recorder>();
    EXPECT_EQ(spawned->updates, 1);  // joined the walk on the frame after it was made
}

TEST_F(SceneFixture, FindByTagPathAndBehaviourType) {
    SceneObject& root = scene().create("Canvas");
    SceneObject& panel = scene().create("Garage", &root);
    SceneObject& button = scene().create("NextButton", &panel);
    button.setTag("Passengers");
    button.add<Recorder>(journal);
    SceneObject& hidden = scene().create("Hidden");
    hidden.setTag("Passengers");
    hidden.setActive(false);
    EXPECT_EQ(scene().find("Canvas/Garage/NextButton"), &button);
    EXPECT_EQ(scene().find("Canvas/Nope"), nullptr);
    // Two objects carry the tag, but the inactive one is left out, giving 1.
    EXPECT_EQ(scene().findAllWithTag("Passengers").size(), 1u);
    EXPECT_EQ(scene().findBehaviour<Recorder>(), button.get<Recorder>());
    EXPECT_EQ(button.path(), "Canvas/Garage/NextButton");
    EXPECT_EQ(root.child(0), &panel);
    // An index past the last child gives null rather than an error.
    EXPECT_EQ(root.child(1), nullptr);
}

TEST_F(SceneFixture, InstantiateWakesTheWholeTemplateAfterItIsBuilt) {
    frame();
    // The return type is written out because a plain lambda would deduce a value and try to copy
    // the object.
    auto build = [&](Scene& s) -> SceneObject& {
        SceneObject& bus = s.create("Bus");
        bus.add<Peeker>(journal);
        s.create("Door", &bus).add<Peeker>(journal);
        EXPECT_TRUE(journal.empty());  // nothing awake while the template is half built
        return bus;
    };
    SceneObject& bus = scene().instantiate(build, {1, 2, 3}, engine::Quat(1, 0, 0, 0));
    // The parent wakes before its child, both before instantiate() returns, and neither has
    // started yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"Bus:awake", "Door:awake"}));
    EXPECT_EQ(bus.transform().position(), engine::Vec3(1, 2, 3));
}

}  // namespace
