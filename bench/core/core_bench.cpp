/*
 * Times a read from the store, a write to it, and a headless frame with 1000 small behaviours.
 * Setup and clean-up stay outside the state loops, so only the repeated call is measured.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"

namespace {

// The process id keeps runs side by side apart; the store benchmarks of one process use the same
// folder in turn.
std::filesystem::path benchDir() {
    auto d = std::filesystem::temp_directory_path() / ("citybus-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
}

void StoreCachedRead(benchmark::State& state) {
    engine::Log log;
    log.setEcho(false);
    auto dir = benchDir();
    auto store = engine::Store::open(dir.string(), log);
    store->setInt("TotalEarning", 1234);
    for (int i = 0; i < 40; ++i) store->setInt("Key" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store->getInt("TotalEarning"));
    // Closes the store before its folder is deleted.
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(StoreCachedRead);

void StoreCommittedWrite(benchmark::State& state) {
    engine::Log log;
    log.setEcho(false);
    auto dir = benchDir();
    auto store = engine::Store::open(dir.string(), log);
    int v = 0;
    // Counts up so that no write repeats the value before it.
    for (auto _ : state) store->setInt("Earning", ++v);
    store.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(StoreCommittedWrite)->Unit(benchmark::kMicrosecond);

struct Idle : engine::Behaviour {
    int n = 0;
    void update() override { ++n; }
};

void EmptyHeadlessFrame1000Behaviours(benchmark::State& state) {
    engine::Engine e{engine::Engine::Config{}};
    auto& scene = e.scenes().active();
    for (int i = 0; i < 1000; ++i) scene.create("B" + std::to_string(i)).add<Idle>();
    // Keeps work done only on the first frame out of the timing.
    e.runFrame(1.f / 60);
    for (auto _ : state) e.runFrame(1.f / 60);
}
BENCHMARK(EmptyHeadlessFrame1000Behaviours)->Unit(benchmark::kMicrosecond);

}  // namespace
