/*
 * Builds the city's traffic when the scene starts and runs it every frame around the player's bus.
 * awake derives the lane map from the road graph, sets walkways, signals, cars and crowd on top of
 * it, and last makes what draws them. update reads the bus afresh, hands its shape to both
 * simulations, steps them, and only then lets the drawn cars and figures follow. With the setting
 * at Off everything is still built, but only the signal lamps are updated.
 */
#include "game/traffic/traffic_controller.h"

#include <glm/geometric.hpp>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/store/store.h"
#include "engine/vehicle/bus_controller.h"
#include "game/content/city_layout.h"
#include "game/content/day_and_weather.h"
#include "game/content/road_graph.h"
#include "game/mission/bus_camera_config.h"
#include "game/mission/game_manager.h"
#include "game/shell/keys.h"
#include "game/traffic/car_fleet.h"
#include "game/traffic/crowd.h"
#include "game/traffic/junction_signals.h"
#include "game/traffic/lane_map.h"
#include "game/traffic/pedestrian_figures.h"
#include "game/traffic/signal_heads.h"
#include "game/traffic/traffic_setting.h"
#include "game/traffic/traffic_sim.h"
#include "game/traffic/walk_network.h"

namespace traffic {

engine::Ref<TrafficController> TrafficController::instance;

namespace {
constexpr float kAtStop = 5.f;  // m from a bay's centre that count as standing at it
}

// Both are defined here because the header only forward-declares the owned types, and unique_ptr
// needs the full type to delete one.
TrafficController::TrafficController() = default;
TrafficController::~TrafficController() = default;

void TrafficController::awake() {
    instance = this;
    const auto graph = content::RoadGraph::build(content::cityLayout());
    map_ = std::make_unique<LaneMap>(LaneMap::fromRoadGraph(graph));
    for (const auto& n : graph.nodes())
        if (n.bay) bays_.push_back({n.lanePosition.x, n.lanePosition.z});
    walks_ = std::make_unique<WalkNetwork>(*map_);
    // The same seed and level give the same traffic.
    const auto seed = static_cast<unsigned>(engine().config().seed * 2654435761ull) +
                      static_cast<unsigned>(engine().store().get(keys::Level)) * 7919u;
    // TrafficSim keeps references to the map and the signals, so both must exist first and outlive
    // it. The class declares them before sim_, and members are destroyed in reverse order.
    signals_ = std::make_unique<JunctionSignals>(*map_, seed);
    sim_ = std::make_unique<TrafficSim>(*map_, *signals_, seed);
    crowd_ = std::make_unique<Crowd>(*walks_, *signals_, seed);
    // Set only now because the crowd is made after the sim. The hook holds a plain pointer, so
    // crowd_ must not be replaced while the sim may still call it.
    sim_->setCrossingBusy(
        [crowd = crowd_.get()](int junction, int arm) { return crowd->crossingBusy(junction, arm); });
    const TrafficLevel level = trafficLevel(engine());
    sim_->setPopulation(carsFor(level));
    crowd_->setPopulation(pedestriansFor(level));
    active_ = level != TrafficLevel::Off;
    engine().log().info("traffic: " + std::to_string(carsFor(level)) + " cars, " +
                        std::to_string(pedestriansFor(level)) + " pedestrians");
    engine::Scene& scene = object().scene();
    // After dark the cars drive with their lamps lit.
    const bool dark = content::lookOfLevel(engine().store().get(keys::Level)).lightsOn;
    fleet_ = std::make_unique<CarFleet>(scene, scene.create("Cars", &object()), dark);
    figures_ = std::make_unique<PedestrianFigures>(scene, scene.create("Pedestrians", &object()));
    if (!junctions) junctions = &scene.create("Junctions", &object());
    heads_ = std::make_unique<SignalHeads>(scene, *junctions.get(), *map_, JunctionRules::kLightStopBack);
}

// Returns false, with `bus` untouched, when there is no game manager or no vehicle.
bool TrafficController::readBus(BusShape& bus) const {
    GameManager* gm = GameManager::instance.get();
    engine::SceneObject* vehicle = gm ? gm->Vehicle.get() : nullptr;
    if (!vehicle) return false;
    const engine::Transform& t = vehicle->transform();
    engine::Vec3 f = t.forward();
    bus.present = true;
    // Only the direction along the ground counts. A bus pointing almost straight up or down has
    // next to none, and normalizing that would divide by about zero, so +z is used instead.
    bus.heading = glm::length(Vec2(f.x, f.z)) > 1e-3f ? glm::normalize(Vec2(f.x, f.z)) : Vec2(0.f, 1.f);
    engine::Vec3 centre = t.position();
    if (auto* box = vehicle->get<engine::BoxCollider>()) {
        const engine::Vec3 scale = t.lossyScale();
        // The collider's centre is in the bus's own frame, so it is scaled, turned, then moved
        // into the world. An unscaled box 10 m long gives a halfLength of 5. Without a collider
        // the half sizes stay as BusShape sets them.
        centre = t.position() + t.rotation() * (box->center() * scale);
        bus.halfLength = 0.5f * box->size().z * scale.z;
        bus.halfWidth = 0.5f * box->size().x * scale.x;
    }
    bus.position = {centre.x, centre.z};
    auto* controller = vehicle->get<engine::BusController>();
    bus.speed = controller ? controller->forwardSpeed() : 0.f;
    bus.atStop = false;
    // The absolute value lets a bus creeping backwards count as standing too.
    if (std::fabs(bus.speed) < 0.5f)
        for (const Vec2& b : bays_)
            if (glm::length(b - bus.position) < kAtStop) bus.atStop = true;
    return true;
}

void TrafficController::update() {
    const double now = engine().time().time;
    // Comes before the early returns, so the lamps keep changing with the traffic off or no bus in
    // the scene.
    heads_->show(*signals_, now);
    if (!active_) return;
    BusShape bus;
    if (!readBus(bus)) return;
    sim_->setBus(bus);
    crowd_->setBus(bus);
    // No one walks through a cut-scene's shot.
    std::optional<Vec2> eye;
    if (const engine::SceneObject* camera = BusCameraConfig::filming()) {
        const engine::Vec3 at = camera->transform().position();
        eye = Vec2(at.x, at.z);
    }
    crowd_->keepClear(eye);
    const float dt = engine().time().deltaTime;
    // The first fill waits for a frame that has a bus, since cars are placed by their distance
    // from it.
    if (!filled_) {
        sim_->populate(true);
        crowd_->populate(true);
        filled_ = true;
    }
    // Cars move first, so one that asks about a crossing finds the people as they stood before
    // this frame's crowd step.
    sim_->step(dt, now);
    crowd_->step(dt, now);
    // After the steps and before the syncs, so that those who leave or appear now are already
    // right in what is drawn this frame.
    sim_->populate(false);
    crowd_->populate(false);
    fleet_->sync(*sim_, bus, dt, bumpSound.get());
    figures_->sync(*crowd_, bus.position);
}

}  // namespace traffic
