/*
 * Measures what a large set of running tweens costs per step, first in the tweener alone and then
 * inside whole engine frames. Both benchmarks fill the active scene through the same helper before
 * the timed loop, so creating objects and tweens is not measured. The tweens all loop, which keeps
 * the load from shrinking while iterations run, and the "running" counter reports how many are
 * left at the end.
 */
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/tween/tweener.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace {

// 2,000 looping tweens of the kinds the screens run: swings, pulses, door turns, slides, fades.
void startTweens(engine::Engine& e, engine::Tweener& tweens, int count) {
    engine::Scene& scene = e.scenes().active();
    for (int i = 0; i < count; ++i) {
        auto& o = scene.create("T" + std::to_string(i));
        const auto ease = engine::easeFromIndex(i % engine::kEaseCount);
        // Durations run from 0.5 s to 0.99 s in 50 steps, so the tweens do not all turn round on
        // the same frame. For i = 7 this gives 0.57 s, and 7 % 5 = 2 picks the rotation.
        const float d = 0.5f + 0.01f * static_cast<float>(i % 50);
        switch (i % 5) {
            case 0:
                // Only multiples of 5 get here, and i % 3 still reaches all three axes: 0, 5 and
                // 10 give axes 0, 2 and 1.
                tweens.moveLocalAxis(o, i % 3, 2.f, d).setEase(ease).setLoopPingPong();
                break;
            case 1:
                tweens.scale(o, engine::Vec3(0.92f), d).setEase(ease).setLoopPingPong().setIgnoreTimeScale();
                break;
            case 2:
                tweens.rotateLocal(o, {0.f, 80.f, 0.f}, d).setEase(ease).setLoopPingPong();
                break;
            case 3: {
                auto& rect = o.add<engine::RectTransform>();
                tweens.moveAnchored(rect, {-2000.f, 0.f, 0.f}, d)
                    .setEase(engine::Ease::Spring)
                    .setLoopRestart();
                break;
            }
            default: {
                auto& image = o.add<engine::Image>();
                tweens.alpha(image, 0.f, d).setEase(ease).setLoopPingPong();
                break;
            }
        }
    }
}

void TweenerAdvance2000(benchmark::State& state) {
    engine::Engine e{engine::Engine::Config{}};
    e.log().setEcho(false);
    auto& tweens = e.add(std::make_unique<engine::Tweener>());
    startTweens(e, tweens, static_cast<int>(state.range(0)));
    // Calls the tweener directly, with the same step for both time arguments, so no other engine
    // phase is timed.
    for (auto _ : state) tweens.advance(1.f / 60.f, 1.f / 60.f);
    state.counters["running"] = static_cast<double>(tweens.count());
}
BENCHMARK(TweenerAdvance2000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same tweens inside whole engine frames (every other phase nearly empty).
void EngineFrameWith2000Tweens(benchmark::State& state) {
    engine::Engine e{engine::Engine::Config{}};
    e.log().setEcho(false);
    auto& tweens = e.add(std::make_unique<engine::Tweener>());
    startTweens(e, tweens, 2000);
    for (auto _ : state) e.runFrame(1.f / 60.f);
    state.counters["running"] = static_cast<double>(tweens.count());
}
BENCHMARK(EngineFrameWith2000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
