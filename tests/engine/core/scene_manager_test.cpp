/*
 * Drives the scene manager of a real Engine through whole frames and checks when a requested scene
 * becomes active, what is destroyed with the old one and what survives. The fixture registers
 * builder functions under a name and an index; a load request names one, and the following frames
 * carry it out. Two small behaviours publish themselves in static references, which shows whether
 * an object is still alive after a load.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/subsystem.h"

using engine::Engine;
using engine::Scene;

namespace {

// The newest copy takes over the reference, and nothing here clears it. Tests therefore see it
// empty just because the object behind it is gone.
struct Singleton : engine::Behaviour {
    static engine::Ref<Singleton> instance;
    void awake() override { instance = this; }
};
engine::Ref<Singleton> Singleton::instance;

// Survives scene changes; a later copy destroys itself.
struct Keeper : engine::Behaviour {
    // Static, so it outlives the engine of each test. The first Keeper of a later test relies on
    // this reading empty once the earlier engine is gone.
    static engine::Ref<Keeper> instance;
    void awake() override {
        if (instance.get() && instance.get() != this) {
            // Leaves before touching instance, so the first copy stays the registered one and the
            // duplicate is not kept across loads.
            object().scene().destroy(object());
            return;
        }
        instance = this;
        engine().scenes().keepAcrossLoads(object());
    }
};
engine::Ref<Keeper> Keeper::instance;

struct ManagerFixture : ::testing::Test {
    Engine engine{Engine::Config{}};
    int builds = 0;
    ManagerFixture() {
        engine.log().setEcho(false);
        auto& sm = engine.scenes();
        // The builder runs on every load of its scene, which is what the builds counter measures.
        sm.registerScene("Splash", 0, [this](Scene& s) {
            ++builds;
            s.create("Music").add<Keeper>();
        });
        sm.registerScene("Game Play", 1, [this](Scene& s) {
            ++builds;
            s.create("HUD").add<Singleton>();
            s.create("Music").add<Keeper>();
        });
        sm.registerScene("Game Over", 2, [](Scene& s) { s.create("Result"); });
    }
    void frame() { engine.runFrame(1.f / 60.f); }
};

TEST_F(ManagerFixture, ImmediateLoadEndsTheFrameInTheNewScene) {
    engine.scenes().loadScene("Game Play");
    // A request alone changes nothing: the active scene still has an empty name until the frame
    // has run.
    EXPECT_EQ(engine.scenes().active().name(), "");
    frame();
    EXPECT_EQ(engine.scenes().active().name(), "Game Play");
    EXPECT_EQ(engine.scenes().active().buildIndex(), 1);
    EXPECT_NE(Singleton::instance.get(), nullptr);
}

// What a scene's behaviours set up on start (a night level's light) shows from its first frame;
// their first update still waits for the next frame.
TEST_F(ManagerFixture, ALoadedSceneStartsBeforeItIsFirstDrawn) {
    struct Setup : engine::Behaviour {
        bool started = false;
        int updates = 0;
        void start() override { started = true; }
        void update() override { ++updates; }
    };
    struct Drawer : engine::Subsystem {
        engine::Engine* engine = nullptr;
        std::vector<bool> startedWhenDrawn;
        void attach(engine::Engine& e, engine::Services&) override { engine = &e; }
        void render() override {
            // A scene without a Setup adds no entry, so the list has one entry per frame in which
            // a Setup could be drawn.
            Setup* s = nullptr;
            for (const auto& o : engine->scenes().active().objects())
                if (auto* found = o->get<Setup>()) s = found;
            if (s) startedWhenDrawn.push_back(s->started);
        }
    };
    auto& drawer = engine.add(std::make_unique<Drawer>());
    engine.scenes().registerScene("Night", 3, [](Scene& s) { s.create("Sky").add<Setup>(); });
    engine.scenes().loadScene("Night");
    frame();
    // One entry, and it is true: the frame that loaded the scene also drew it, after start had
    // run.
    ASSERT_EQ(drawer.startedWhenDrawn, std::vector<bool>{true});
    Setup* setup = engine.scenes().active().objects().front()->get<Setup>();
    EXPECT_EQ(setup->updates, 0);
    frame();
    EXPECT_EQ(setup->updates, 1);
}

TEST_F(ManagerFixture, AnInstanceReadsEmptyAfterASceneChange) {
    engine.scenes().loadScene("Game Play");
    frame();
    // A second reference, held outside the behaviour, shows that every reference to a destroyed
    // object reads empty, not just the static one.
    engine::Ref<Singleton> held = Singleton::instance;
    ASSERT_TRUE(held.get());
    engine.scenes().loadScene("Game Over");
    frame();
    EXPECT_EQ(Singleton::instance.get(), nullptr);
    EXPECT_EQ(held.get(), nullptr);
}

TEST_F(ManagerFixture, ReloadByBuildIndexRebuildsTheActiveScene) {
    engine.scenes().loadScene("Game Play");
    frame();
    engine::Ref<Singleton> first = Singleton::instance;
    // Asks for the scene that is already active, by index; this must rebuild it and not be skipped
    // as no change. The two loads together bring builds to 2.
    engine.scenes().loadScene(engine.scenes().active().buildIndex());
    frame();
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(first.get(), nullptr);  // the old copy is gone even if memory is reused
    EXPECT_NE(Singleton::instance.get(), nullptr);
}

TEST_F(ManagerFixture, BackgroundLoadReportsProgressUpToOneAndHoldsNothingBack) {
    engine.scenes().setLoadFrames(5);
    auto load = engine.scenes().loadSceneAsync("Game Over");
    std::vector<float> seen;
    // The limit of 10 frames, twice the 5 set for loading, keeps a load that never finishes from
    // hanging the test.
    for (int i = 0; i < 10 && !load->isDone(); ++i) {
        // Sampled before the frame and while not done, so the list holds unfinished values. These
        // may reach 0.9 at most, and 1 is kept for a finished load.
        seen.push_back(load->progress());
        frame();
    }
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(engine.scenes().active().name(), "Game Over");
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    for (float p : seen) {
        EXPECT_GE(p, 0.f);
        EXPECT_LE(p, 0.9f);
    }
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST_F(ManagerFixture, UnknownScenesAreRefusedWithALogLine) {
    engine.scenes().loadScene("Nowhere");
    frame();
    EXPECT_TRUE(engine.log().contains("Scene 'Nowhere' is not in the build"));
    // A refused load leaves the active scene as it was, here the unnamed one from before any load.
    EXPECT_EQ(engine.scenes().active().name(), "");
}

TEST_F(ManagerFixture, SurvivorsKeepOneCopyAcrossLoads) {
    engine.scenes().loadScene("Splash");
    frame();
    // A raw pointer is enough for comparing identity, as the kept object is expected to stay alive
    // through the next load.
    auto* music = Keeper::instance.get();
    ASSERT_TRUE(music);
    engine.scenes().loadScene("Game Play");
    frame();
    // One frame carries out the load; another passes before the duplicate's removal is checked.
    frame();
    EXPECT_EQ(Keeper::instance.get(), music);
    EXPECT_EQ(engine.scenes().active().find("Music"), nullptr);  // the new copy destroyed itself
    EXPECT_EQ(engine.scenes().persistent().find("Music"), &music->object());
}

}  // namespace
