// One fixed step of a city: 500 static boxes (road tiles and buildings), one bus driving,
// 60 passenger bodies at 20 stops and 20 trigger bays.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/bus_assembly.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/driving_input.h"

namespace {

using engine::Vec3;

struct City {
    enum class Passengers { Resting, Kinematic, Awake };
    explicit City(Passengers kind) : engine(engine::Engine::Config{}) {
        engine.log().setEcho(false);
        engine.add(std::make_unique<engine::PhysicsWorld>());
        engine::Scene& s = engine.scenes().active();
        auto box = [&](const char* name, const Vec3& at, const Vec3& size,
                       bool trigger) -> engine::SceneObject& {
            auto& o = s.create(name);
            o.transform().setPosition(at);
            auto& c = o.add<engine::BoxCollider>();
            c.setSize(size);
            c.setTrigger(trigger);
            return o;
        };
        int statics = 0;
        for (int i = 0; i < 10; ++i)  // 100 road tiles, 400 x 400 m
            for (int j = 0; j < 10; ++j, ++statics)
                box("Road", {float(i) * 40.f, -0.5f, float(j) * 40.f}, {40.f, 1.f, 40.f}, false);
        for (int i = 0; i < 20 && statics < 500; ++i)  // 400 buildings in the blocks between streets
            for (int j = 0; j < 20 && statics < 500; ++j, ++statics) {
                const float h = 8.f + float((i * 7 + j * 13) % 23);
                box("Building", {float(i) * 20.f - 10.f, h * 0.5f, float(j) * 20.f - 10.f}, {10.f, h, 10.f},
                    false);
            }
        for (int k = 0; k < 20; ++k) {
            // On the streets (every 20 m of x), beside the bus's lane, passengers at the kerb.
            const float x = float(k % 5) * 80.f + 2.f, z = float(k / 5) * 80.f + 30.f;
            box("Bay", {x, 0.1f, z}, {4.f, 0.2f, 12.f}, true).setTag("StartPoint");
            for (int p = 0; p < 3; ++p) {
                auto& passenger =
                    box("Passenger", {x + 2.5f, 0.9f, z + float(p) - 1.f}, {0.5f, 1.8f, 0.5f}, false);
                auto& rb = passenger.add<engine::Rigidbody>();
                rb.setMass(70.f);
                rb.setKinematic(kind == Passengers::Kinematic);
                rb.setSleepAllowed(kind != Passengers::Awake);
                rb.setConstraints(engine::FreezeRotation);
            }
        }
        bus = &s.create("Bus");
        bus->transform().setPosition({0.f, 0.2f, 0.f});  // on a street between the blocks
        engine::assembleBus(*bus, engine::VehicleSettings{});
        for (int i = 0; i < 150; ++i) engine.runFrame(engine::Time::kFixedStep);  // settle
        bus->get<engine::DrivingInput>()->setOverride({1.f, 0.f, 0.f, false});
    }
    void frame() {
        engine.runFrame(engine::Time::kFixedStep);  // exactly one fixed step
        if (bus->transform().position().z > 360.f) bus->transform().setPosition({0.f, 0.2f, 0.f});
    }
    engine::Engine engine;
    engine::SceneObject* bus = nullptr;
};

void runCity(benchmark::State& state, City::Passengers kind) {
    City city(kind);
    for (int i = 0; i < 100; ++i) city.frame();
    for (auto _ : state) city.frame();
    state.counters["bus_kmh"] = city.bus->get<engine::BusController>()->speedKmh();
}

// Passengers as dynamic bodies that have come to rest, as kinematic bodies, and as dynamic
// bodies kept awake (the worst case: every one of them simulated each step).
void BM_CityStep_RestingPassengers(benchmark::State& state) { runCity(state, City::Passengers::Resting); }
void BM_CityStep_KinematicPassengers(benchmark::State& state) { runCity(state, City::Passengers::Kinematic); }
void BM_CityStep_AwakePassengers(benchmark::State& state) { runCity(state, City::Passengers::Awake); }

BENCHMARK(BM_CityStep_RestingPassengers)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CityStep_KinematicPassengers)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CityStep_AwakePassengers)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
