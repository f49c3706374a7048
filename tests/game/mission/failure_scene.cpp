/*
 * Assembles the test scene in code and steps it frame by frame. The constructor adds the services,
 * seeds the store and registers the scenes; load() then triggers build(), runs a frame so that
 * GameManager can spawn the bus, and picks up the bus pointers. After that a test drives with
 * drive(), advances time with run() or runUntil(), and reads the result from the store and the
 * active scene. Options are read during build(), so they must be set before load().
 */
#include "failure_scene.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/fake_platform.h"
#include "engine/render/camera.h"
#include "engine/store/store.h"
#include "engine/tween/tweener.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/bus_assembly.h"
#include "engine/vehicle/driving_input.h"
#include "engine/vehicle/vehicle_camera.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/mission/bus_camera_config.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/mission/time_body.h"
#include "game/mission/water_trap.h"
#include "game/shell/keys.h"

using engine::SceneObject;
using engine::Vec3;

namespace {
// The box is placed by its centre, so a surface lies at the centre plus half the size: the road at
// y = -0.5 with height 1 has its top at 0.
SceneObject& staticBox(engine::Scene& scene, const char* name, const Vec3& centre, const Vec3& size,
                       bool trigger) {
    SceneObject& o = scene.create(name);
    o.transform().setPosition(centre);
    auto& box = o.add<engine::BoxCollider>();
    box.setSize(size);
    box.setTrigger(trigger);
    return o;
}

SceneObject& uiElement(engine::Scene& scene, const char* name, SceneObject* parent) {
    SceneObject& o = scene.create(name, parent);
    o.add<engine::RectTransform>();
    return o;
}

template <class T>
T& uiPart(engine::Scene& scene, const char* name, SceneObject* parent) {
    return uiElement(scene, name, parent).add<T>();
}
}  // namespace

FailureScene::FailureScene() : engine(engine::Engine::Config{}) {
    engine.log().setEcho(false);
    engine.add(engine::Store::open("", engine.log()));
    engine.add(std::make_unique<engine::FakePlatform>());
    engine.add(std::make_unique<engine::Tweener>());
    engine.add(std::make_unique<engine::UiSystem>());
    engine.add(std::make_unique<engine::PhysicsWorld>());
    // The scene built below has one spawn point, "Level 1", and one vehicle, which these two
    // values match.
    engine.store().set(keys::Level, 1);
    engine.store().set(keys::Vehicle, 1);
    // build() runs when the scene is loaded, not here, which leaves time to set the options after
    // construction.
    engine.scenes().registerScene("Game Play", 3, [this](engine::Scene& s) { build(s); });
    // An empty scene is enough, since inResultScene() only asks for its name.
    engine.scenes().registerScene("Game Over", 4, [](engine::Scene&) {});
}

FailureScene::~FailureScene() = default;

void FailureScene::build(engine::Scene& scene) {
    // The road, the quay wall's top at y = 0, the water beyond it and its bed below.
    staticBox(scene, "Road", {0.f, -0.5f, 0.f}, {40.f, 1.f, 2.f * kQuayZ}, false);
    // The centre at y = -4 and height 6 span -7 to -1, so the top is kWaterSurface. In z it runs
    // from 60, the quay's edge, to 140. It is a trigger, so the bus sinks in instead of landing on
    // it.
    water = &staticBox(scene, "Water", {0.f, kWaterSurface - 3.f, kQuayZ + 40.f}, {200.f, 6.f, 80.f}, true);
    waterCollider = water->get<engine::Collider>();
    // Solid, from y = -9 to -7, so it meets the underside of the water and stops a sinking bus.
    staticBox(scene, "Seabed", {0.f, kWaterSurface - 7.f, kQuayZ + 40.f}, {200.f, 2.f, 80.f}, false);

    SceneObject& cameraObject = scene.create("Main Camera");
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.add<engine::Camera>();
    chase = &cameraObject.add<engine::VehicleCamera>();

    SceneObject& spawns = scene.create("Spawn Points");
    scene.create("Level 1", &spawns).transform().setPosition(spawnAt);

    SceneObject& managerObject = scene.create("Game Manager");
    manager = &managerObject.add<GameManager>();
    manager->spawnPoint = &spawns;
    // Only a recipe is stored here; the bus does not exist until GameManager calls it, so `bus`
    // stays null throughout build().
    manager->vehicles.push_back([](engine::Scene& s) -> SceneObject& {
        SceneObject& o = s.create("Bus");
        o.setTag("Player");
        engine::assembleBus(o, engine::VehicleSettings{});
        o.add<BusCameraConfig>();
        return o;
    });

    SceneObject& canvas = uiElement(scene, "HUD", nullptr);
    hud = &canvas.add<HoodScript>();
    // The cast drops any fraction: a levelTime of 2.5 becomes 2.
    hud->missionTimes = {static_cast<int>(levelTime)};
    hud->mainCamera = &camera;
    hud->water = water;
    SceneObject& controlsObject = uiElement(scene, "Controls", &canvas);
    controls = &controlsObject.add<engine::CanvasGroup>();
    hud->controls = &controlsObject;

    offer = &uiElement(scene, "SaveMe", &canvas);
    offerFill = &uiPart<engine::Image>(scene, "Countdown", offer);
    offerFill->type = engine::Image::Type::Filled;
    offerFill->setFillAmount(0.f);
    rewindControl = &uiPart<engine::Button>(scene, "Rewind", offer);
    offer->setActive(false);
    hud->savemeImage = offer;
    hud->rewindButton = rewindControl;

    banner = &uiElement(scene, "Game Failed", &canvas);
    // Parked far to the left, so its position tells whether it has moved in.
    banner->transform().setLocalPosition({-2000.f, 0.f, 0.f});
    bannerText = &banner->add<engine::Text>();
    bannerText->setText("Passenger Lost");
    hud->gameFailed = banner;

    continueOffer = &uiElement(scene, "Time Up", &canvas);
    continueOffer->setActive(false);
    hud->TimeUpPanel = continueOffer;
    hud->passengerDropTime = &uiPart<engine::Text>(scene, "Passenger Clock", &canvas);
    hud->timeText = &uiPart<engine::Text>(scene, "Level Clock", &canvas);
    hud->passengerEarning = &uiPart<engine::Text>(scene, "Earnings", &canvas);
    hud->passengerlost = &uiElement(scene, "Passenger Lost", &canvas);

    rewinder = &scene.create("Rewind").add<TimeBody>();
    // Needs both the water and the rewind button, so it comes after they are built.
    trap = &addWaterTrap(*water, rewindControl);

    // Runs last, so the callback can use the pointers set above, though not the bus.
    if (extra) extra(scene);
}

void FailureScene::load() {
    engine.scenes().loadScene("Game Play");
    engine.runFrame(kFrame);
    bus = manager->Vehicle.get();
    ASSERT_NE(bus, nullptr) << "the bus was not spawned";
    busBody = bus->get<engine::Rigidbody>();
    // The camera can only get its target once the bus is spawned; the frame after this runs with
    // the target in place.
    chase->target = bus;
    engine.runFrame(kFrame);
}

void FailureScene::run(float realSeconds) {
    // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where the cast
    // alone would give 19.
    const int frames = static_cast<int>(realSeconds * 60.f + 0.5f);
    for (int i = 0; i < frames; ++i) engine.runFrame(kFrame);
}

bool FailureScene::runUntil(const std::function<bool()>& done, float limitSeconds) {
    const int frames = static_cast<int>(limitSeconds * 60.f + 0.5f);
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame and a limit of 0 still tests it once.
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        engine.runFrame(kFrame);
    }
    return done();
}

// Call load() first, as the bus is null until then. A bus without a DrivingInput is left as it is.
void FailureScene::drive(float throttle) {
    engine::DrivingCommand command;
    command.throttle = throttle;
    if (auto* input = bus->get<engine::DrivingInput>()) input->setOverride(command);
}

std::string FailureScene::outcome() { return engine.store().get(keys::GameOver); }

bool FailureScene::inResultScene() { return engine.scenes().active().name() == "Game Over"; }
