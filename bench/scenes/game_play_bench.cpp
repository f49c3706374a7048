// The driving scene: how long it takes to build (the load the player waits for) and what one
// frame of a mission costs without rendering.
#include <benchmark/benchmark.h>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/fake_platform.h"
#include "engine/store/store.h"
#include "engine/tween/tweener.h"
#include "engine/ui/ui_system.h"
#include "game/content/city_layout.h"
#include "game/content/road_graph.h"
#include "game/scenes/game_play_scene.h"
#include "game/shell/keys.h"

namespace {

// Each benchmark calls this for an engine of its own, so no scene or stored value carries over
// between them. Scenes are only registered here; the caller must load one before running frames.
std::unique_ptr<engine::Engine> makeEngine() {
    auto e = std::make_unique<engine::Engine>(engine::Engine::Config{});
    e->log().setEcho(false);
    e->add(engine::Store::open("", e->log()));
    e->add(std::make_unique<engine::FakePlatform>());
    e->add(engine::Audio::create(e->log(), true));
    e->add(std::make_unique<engine::Tweener>());
    e->add(std::make_unique<engine::UiSystem>());
    e->add(std::make_unique<engine::PhysicsWorld>());
    e->store().set(keys::Level, 2);
    e->store().set(keys::Vehicle, 6);
    e->scenes().registerScene("Game Play", 3, scenes::buildGamePlay);
    // Gives BuildGamePlay somewhere to go between loads, so every timed load starts from a scene
    // with nothing built in it.
    e->scenes().registerScene("Empty", 0, [](engine::Scene&) {});
    return e;
}

void BuildGamePlay(benchmark::State& state) {
    auto e = makeEngine();
    for (auto _ : state) {
        e->scenes().loadScene("Game Play");
        // Timed with the load, so setup left to the scene's first frame counts as well.
        e->runFrame(1.f / 60.f);
        // Leaving the driving scene happens off the clock, which keeps its teardown out of the
        // result.
        state.PauseTiming();
        e->scenes().loadScene("Empty");
        e->runFrame(1.f / 60.f);
        state.ResumeTiming();
    }
}
BENCHMARK(BuildGamePlay)->Unit(benchmark::kMillisecond);

void GamePlayFrame(benchmark::State& state) {
    auto e = makeEngine();
    e->scenes().loadScene("Game Play");
    // 120 steps of 1/60 s play two seconds first, so start-up work stays out of the timing. The
    // timed frames then continue that same drive.
    for (int i = 0; i < 120; ++i) e->runFrame(1.f / 60.f);
    for (auto _ : state) e->runFrame(1.f / 60.f);
}
BENCHMARK(GamePlayFrame)->Unit(benchmark::kMicrosecond);

void RoadGraphRoute(benchmark::State& state) {
    const auto& city = content::cityLayout();
    // Built once before the loop, so only the search is timed.
    const auto graph = content::RoadGraph::build(city);
    const int from = graph.nearestNode(city.junctionPosition({0, 0}));
    // Index 5 needs at least six entries in the set.
    const int to = graph.bayNode(city.cityWideSet[5].destination);
    // Without DoNotOptimize the unused route could let the compiler drop the search.
    for (auto _ : state) benchmark::DoNotOptimize(graph.shortestRoute(from, to));
}
BENCHMARK(RoadGraphRoute);

}  // namespace
