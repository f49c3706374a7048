/*
 * Drives a real Engine frame by frame with chosen frame lengths and checks how game time, fixed
 * steps, named timed calls and routines respond. Small behaviours count or log from inside their
 * callbacks and coroutines, and the tests read those records after running frames. The fixture's
 * journal gathers entries from several sources in one list, so the order of phases within a frame
 * can be compared as a whole. Changes to timeScale separate what follows game time from what
 * follows real time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "support/recorder.h"

using engine::Behaviour;
using engine::Engine;
using engine::Routine;

namespace {

constexpr float kFrame = 1.f / 60.f;

struct TimingFixture : ::testing::Test {
    // Declared before the engine and so destroyed after it: behaviours and subsystems that belong
    // to the engine keep references to this list.
    std::vector<std::string> journal;
    Engine engine{Engine::Config{}};
    TimingFixture() { engine.log().setEcho(false); }
    engine::Scene& scene() { return engine.scenes().active(); }
    // Runs frames until `seconds` of real time have passed.
    void run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame. 3.9 s gives 234 frames
        // even if the float product lands just below 234.
        const int frames = static_cast<int>(seconds * 60.f + 0.5f);
        for (int i = 0; i < frames; ++i) engine.runFrame(kFrame);
    }
};

struct Plain : Behaviour {};

TEST_F(TimingFixture, FixedStepsFollowScaledTime) {
    auto& rec = scene().create("R").add<testing_support::Recorder>(journal);
    run(1.f);
    // One second at 0.02 s a step is 50 steps; the tolerance of one absorbs rounding where a step
    // falls on the last frame.
    EXPECT_NEAR(rec.fixedUpdates, 50, 1);  // 0.02 s steps
    rec.fixedUpdates = 0;
    engine.time().timeScale = 0.15f;
    run(2.f);
    // Two real seconds at scale 0.15 are 0.3 s of game time, and 0.3 / 0.02 is 15 steps. The
    // unscaled clock still gains the full two seconds.
    EXPECT_NEAR(rec.fixedUpdates, 15, 1);
    EXPECT_NEAR(engine.time().unscaledTime, 3.0, 1e-3);
    EXPECT_NEAR(engine.time().time, 1.0 + 0.3, 1e-3);
}

TEST_F(TimingFixture, TimedCallsFollowTheTimeScaleAndCancelByName) {
    auto& b = scene().create("HUD").add<Plain>();
    int once = 0, repeated = 0, cancelled = 0;
    // At half speed a delay of 2 game seconds takes 4 real seconds, so the runs below stop just
    // before and just after that point.
    engine.time().timeScale = 0.5f;
    b.invoke("Goaway1", 2.f, [&] { ++once; });
    b.invokeRepeating("StartLoading", 0.02f, 2.f, [&] { ++repeated; });
    b.invoke("GameOverFun", 1.f, [&] { ++cancelled; });
    // The call was due after 1 game second, inside the first run, so a counter that stays at zero
    // shows the cancel worked.
    b.cancelInvoke("GameOverFun");
    EXPECT_TRUE(b.isInvoking("Goaway1"));
    run(3.9f);  // 1.95 s of game time
    EXPECT_EQ(once, 0);
    run(0.2f);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(b.isInvoking("Goaway1"));
    EXPECT_EQ(cancelled, 0);
    run(4.f);  // game time 4.05: ticks at 0.02, 2.02, 4.02
    EXPECT_EQ(repeated, 3);
    b.cancelInvoke("StartLoading");
    // Another 2.5 s of game time passes the tick that would have come at 6.02, so the count would
    // rise if the repeat were still alive.
    run(5.f);
    EXPECT_EQ(repeated, 3);
}

TEST_F(TimingFixture, TimedCallsEndWithTheirBehaviour) {
    auto& obj = scene().create("Obj");
    auto& b = obj.add<Plain>();
    int calls = 0;
    b.invoke("later", 0.5f, [&] { ++calls; });
    // Destroyed before a frame has run, with the call due halfway through the second that follows.
    scene().destroy(obj);
    run(1.f);
    EXPECT_EQ(calls, 0);
}

struct Sequencer : Behaviour {
    std::vector<std::string> steps;
    Routine child() {
        steps.push_back("child-begin");
        co_await engine::nextFrame();
        steps.push_back("child-end");
    }
    Routine main() {
        steps.push_back("begin");
        co_await engine::seconds(1.f);
        steps.push_back("after-game-second");
        // main() stays suspended until the child routine ends. The child starts in the same frame,
        // so "child-begin" directly follows "after-game-second", and both "child-end" and
        // "after-child" come one frame later.
        co_await child();
        steps.push_back("after-child");
        co_await engine::realSeconds(2.f);
        steps.push_back("after-real-seconds");
    }
};

TEST_F(TimingFixture, RoutinesWaitInGameTimeRealTimeAndNest) {
    auto& s = scene().create("S").add<Sequencer>();
    engine.runFrame(kFrame);
    s.startRoutine(s.main());
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin"}));  // runs at once up to its first wait
    engine.time().timeScale = 0.f;
    run(5.f);
    EXPECT_EQ(s.steps.size(), 1u);  // game time stands still
    engine.time().timeScale = 1.f;
    // 59 frames leave the one-second wait a single frame short, which pins the wake-up to an exact
    // frame.
    run(59.f / 60.f);
    EXPECT_EQ(s.steps.size(), 1u);
    engine.runFrame(kFrame);  // the 60th frame completes the game second
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin", "after-game-second", "child-begin"}));
    engine.runFrame(kFrame);
    EXPECT_EQ(s.steps.back(), "after-child");
    // At this scale the 2.1 real seconds below add about 0.002 s of game time, so a wait measured
    // in game time could not end here. The real wait ends between 1.9 and 2.1 s.
    engine.time().timeScale = 0.001f;  // paused: real-time waits still run
    run(1.9f);
    EXPECT_EQ(s.steps.back(), "after-child");
    run(0.2f);
    EXPECT_EQ(s.steps.back(), "after-real-seconds");
    EXPECT_EQ(engine.routines().running(), 0u);
}

// Loops without end and counts one tick per resume, so a tick count that stands still means the
// routine has stopped.
struct Looper : Behaviour {
    int ticks = 0;
    Routine loop() {
        for (;;) {
            ++ticks;
            co_await engine::nextFrame();
        }
    }
};

TEST_F(TimingFixture, ARoutineStopsWhenItsObjectIsSwitchedOffOrDestroyed) {
    auto& obj = scene().create("Panel");
    auto& l = obj.add<Looper>();
    engine.runFrame(kFrame);
    l.startRoutine(l.loop());
    run(0.5f);
    const int before = l.ticks;
    // Half a second is 30 frames, plus the tick made at the start; 20 leaves slack.
    EXPECT_GT(before, 20);
    obj.setActive(false);
    run(0.5f);
    EXPECT_EQ(l.ticks, before);
    obj.setActive(true);  // switching back on does not resume it
    run(0.5f);
    EXPECT_EQ(l.ticks, before);
    EXPECT_EQ(engine.routines().running(), 0u);

    l.startRoutine(l.loop());
    run(0.1f);
    scene().destroy(obj);
    run(0.5f);
    EXPECT_EQ(engine.routines().running(), 0u);
}

struct SelfStopper : Behaviour {
    int before = 0, after = 0;
    Routine run() {
        co_await engine::nextFrame();
        ++before;
        // The coroutine is still executing during this call, so its frame has to stay alive until
        // the body reaches the next co_await. It suspends there and is not resumed, which keeps
        // `after` at zero.
        object().setActive(false);  // stops this very routine from inside
        co_await engine::nextFrame();
        ++after;
    }
};

TEST_F(TimingFixture, ARoutineMaySwitchOffItsOwnObject) {
    auto& s = scene().create("S").add<SelfStopper>();
    engine.runFrame(kFrame);
    s.startRoutine(s.run());
    EXPECT_EQ(engine.routines().running(), 1u);
    run(0.5f);
    EXPECT_EQ(s.before, 1);  // it did reach the step that switches its object off
    EXPECT_FALSE(s.object().activeSelf());
    EXPECT_EQ(s.after, 0);
    EXPECT_EQ(engine.routines().running(), 0u);
}

// Walks the scene's own object list, where a destroyed object stays until it is freed. That lets
// the journal tell "destroyed but held" from "freed".
bool holdsDoomed(const engine::Scene& s) {
    for (const auto& o : s.objects())
        if (o->name() == "Doomed") return true;
    return false;
}

// Writes each phase of the frame it takes part in into a shared journal.
struct PhaseJournal : engine::Subsystem {
    explicit PhaseJournal(std::vector<std::string>& j) : journal(j) {}
    // beginFrame() and render() use this pointer, so attach() has to come before the first frame.
    void attach(Engine& e, engine::Services&) override { engine = &e; }
    void beginFrame() override {
        // Input::beginFrame has already applied the key injected before the frame.
        journal.push_back(engine->input().keyDown(engine::Key::H) ? "input (key seen)" : "input");
    }
    void fixedStep(float) override { journal.push_back("physics step"); }
    void advance(float, float) override { journal.push_back("tweens"); }
    void render() override {
        const engine::Scene& s = engine->scenes().active();
        journal.push_back("render " + s.name() + (holdsDoomed(s) ? "" : " (freed)"));
    }
    std::vector<std::string>& journal;
    Engine* engine = nullptr;
};

struct PhaseBehaviour : Behaviour {
    // Must be set before the first frame, because start() already writes through it.
    std::vector<std::string>* journal = nullptr;
    bool switchScene = false;
    void start() override { journal->push_back("start"); }
    void fixedUpdate() override { journal->push_back("fixedUpdate"); }
    void update() override {
        journal->push_back("update");
        // The first update finds the object and destroys it; by the next frame it has been freed
        // and the branch is skipped.
        if (auto* doomed = object().scene().find("Doomed")) object().scene().destroy(*doomed);
        // Asks for the switch in the middle of a frame. The expected journal shows lateUpdate
        // still running in the old scene and the new one being built after it.
        if (switchScene) engine().scenes().loadScene("Next");
    }
    void lateUpdate() override {
        // A destroyed object is freed only after the last walk of the frame.
        journal->push_back(holdsDoomed(object().scene()) ? "lateUpdate (doomed held)" : "lateUpdate");
    }
    Routine waitAFrame() {
        co_await engine::nextFrame();
        journal->push_back("routine");
    }
};

TEST_F(TimingFixture, OneFrameRunsItsPhasesInTheDocumentedOrder) {
    engine.scenes().registerScene("First", 0, [](engine::Scene&) {});
    engine.scenes().registerScene("Next", 1, [this](engine::Scene&) { journal.push_back("scene switch"); });
    engine.scenes().loadScene("First");
    // Completes the switch to First before the journal subsystem is added, so this frame logs
    // nothing and the objects below are created in First.
    engine.runFrame(kFrame);
    engine.add(std::make_unique<PhaseJournal>(journal));
    scene().create("Doomed");
    auto& b = scene().create("B").add<PhaseBehaviour>();
    b.journal = &journal;
    // A zero delay does not run the call on the spot: it waits for the timed-call phase, after
    // update.
    b.invoke("Timed", 0.f, [this] { journal.push_back("timed call"); });
    b.startRoutine(b.waitAFrame());
    engine.input().injectKeyDown(engine::Key::H);

    engine.runFrame(engine::Time::kFixedStep);  // exactly one physics step
    EXPECT_EQ(journal, (std::vector<std::string>{"input (key seen)", "start", "fixedUpdate", "physics step",
                                                 "update", "timed call", "routine", "tweens",
                                                 "lateUpdate (doomed held)", "render First (freed)"}));

    journal.clear();
    // In the second frame "start", "timed call" and "routine" are missing because each has already
    // run once.
    b.switchScene = true;
    engine.runFrame(engine::Time::kFixedStep);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "fixedUpdate", "physics step", "update", "tweens",
                                                 "lateUpdate", "scene switch", "render Next (freed)"}));
}

TEST_F(TimingFixture, ASlowFrameRunsAtMostEightPhysicsStepsAndDropsTheBacklog) {
    auto& rec = scene().create("R").add<testing_support::Recorder>(journal);
    engine.runFrame(kFrame);
    rec.fixedUpdates = 0;
    // `steps` is what the long frame itself runs, `nextFrameSteps` what an empty frame right after
    // it still runs.
    struct Case {
        float frame;
        int steps, nextFrameSteps;
    };
    // A second's frame holds 50 steps: 8 run, and of the 42 left only one carries over.
    for (const Case c : {Case{1.f, 8, 1}, Case{8.f * engine::Time::kFixedStep, 8, 0},
                         Case{3.f * engine::Time::kFixedStep, 3, 0}}) {
        SCOPED_TRACE(c.frame);
        engine.runFrame(c.frame);
        EXPECT_EQ(rec.fixedUpdates, c.steps);
        rec.fixedUpdates = 0;
        // A frame of zero length adds no time, so a step here comes from time carried over. The
        // second empty frame shows that nothing more is left.
        engine.runFrame(0.f);
        EXPECT_EQ(rec.fixedUpdates, c.nextFrameSteps);
        rec.fixedUpdates = 0;
        engine.runFrame(0.f);
        EXPECT_EQ(rec.fixedUpdates, 0);
    }
}

}  // namespace
