#include "game/scenes/game_play_scene.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/layers.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mini_map.h"
#include "engine/render/post_processing.h"
#include "engine/store/store.h"
#include "engine/tween/camera_shaker.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_camera.h"
#include "game/content/bus_catalog.h"
#include "game/content/city_layout.h"
#include "game/content/content_check.h"
#include "game/content/day_and_weather.h"
#include "game/content/level_table.h"
#include "game/content/road_graph.h"
#include "game/drive/sight_fader.h"
#include "game/menus/auto_graphics_level.h"
#include "game/menus/check_quality_settings_on_game_play.h"
#include "game/mission/end.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/mission/mission_map_tracker.h"
#include "game/mission/time_body.h"
#include "game/mission/time_of_day.h"
#include "game/mission/water_trap.h"
#include "game/scenes/bus_builder.h"
#include "game/scenes/city_builder.h"
#include "game/scenes/drive_aids_builder.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/rain_builder.h"
#include "game/scenes/scene_check.h"
#include "game/scenes/splash_scene.h"
#include "game/scenes/stop_builder.h"
#include "game/shell/keys.h"
#include "game/traffic/traffic_controller.h"

namespace scenes {

namespace {

using content::CityLayout;
using engine::SceneObject;

SceneObject& parkingSet(engine::Scene& scene, const CityLayout& city, const char* name,
                        const std::vector<content::ParkingPointPlan>& plans) {
    SceneObject& set = scene.create(name);
    for (std::size_t i = 0; i < plans.size(); ++i)
        buildParkingPoint(scene, set, ("ParkingPoint" + std::to_string(i)).c_str(),
                          city.position(plans[i].pickup), city.rotation(plans[i].pickup),
                          city.position(plans[i].destination), city.rotation(plans[i].destination));
    return set;
}

void checkContent(engine::Engine& engine, const CityLayout& city) {
    const content::RoadGraph graph = content::RoadGraph::build(city);
    auto faults = content::ContentCheck::checkCity(city, graph);
    const auto levels =
        content::ContentCheck::checkLevels(city, graph, content::kMissionTimes, content::kMissionAchivement);
    faults.insert(faults.end(), levels.begin(), levels.end());
    for (const std::string& f : faults) engine.log().error("Game Play content: " + f);
}

std::vector<SceneObject*> descendantsNamed(SceneObject& root, std::string_view name) {
    std::vector<SceneObject*> out;
    for (engine::Transform* c : root.transform().children()) {
        if (c->object().name() == name) out.push_back(&c->object());
        for (SceneObject* o : descendantsNamed(c->object(), name)) out.push_back(o);
    }
    return out;
}

}  // namespace

void buildGamePlay(engine::Scene& scene) {
    const CityLayout& city = content::cityLayout();
    checkContent(scene.engine(), city);

    SceneObject& sun = scene.create("Sun");
    sun.transform().setEulerAngles({34.f, 35.f, 0.f});  // low enough to show in the sky now and then
    auto& sunLight = sun.add<engine::Light>();
    auto& atmosphere = scene.create("Atmosphere").add<engine::Atmosphere>();

    // The panes that the level's hour lights, built only where they will be shown.
    SceneObject& water =
        buildCity(scene, city, content::lookOfLevel(scene.engine().store().get(keys::Level)).windowsLit);

    SceneObject& cameraObject = scene.create("MainCamera");
    auto& camera = cameraObject.add<engine::Camera>();
    camera.farClip = 600.f;
    cameraObject.add<engine::PostProcessing>();
    auto& chase = cameraObject.add<engine::VehicleCamera>();
    // Never into a building, a shelter or a tree crown.
    chase.solidObstacles = engine::layers::maskOf(engine::layers::Default);
    chase.softObstacles = engine::layers::maskOf(engine::layers::Foliage);
    // After the chase camera, so that the shake rides on the place it gives the camera.
    cameraObject.add<engine::CameraShaker>();

    SceneObject& spawns = scene.create("SpawnPoints");
    for (std::size_t k = 0; k < city.spawnPoints.size(); ++k) {
        SceneObject& s = scene.create("Level" + std::to_string(k + 1), &spawns);
        s.transform().setPosition(city.position(city.spawnPoints[k]) + engine::Vec3(0.f, 0.05f, 0.f));
        s.transform().setRotation(city.rotation(city.spawnPoints[k]));
    }

    SceneObject& levelOne = parkingSet(scene, city, "ParkingPointsLevel1", city.levelOneSet);
    SceneObject& cityWide = parkingSet(scene, city, "ParkingPointsCity", city.cityWideSet);
    cityWide.setActive(false);
    for (const SceneObject* set : {&levelOne, &cityWide})
        for (const std::string& f : checkParkingSet(*set))
            scene.engine().log().error("Game Play content: " + f);
    // Posts, signs, trunks and crowns that the camera does not pull in for fade while they hide
    // the bus. Only what stays put: the city, and the stops' shelters and signs (not their
    // passengers, who walk).
    auto& fader = cameraObject.add<SightFader>();
    if (engine::Transform* cityRoot = water.transform().parent())
        fader.scenery.push_back(&cityRoot->object());
    for (SceneObject* set : {&levelOne, &cityWide})
        for (const char* part : {"Shelter", "Sign"})
            for (SceneObject* o : descendantsNamed(*set, part)) fader.scenery.push_back(o);

    HoodScript& hud =
        buildHud(scene, &camera, &water,
                 std::vector<int>(content::kMissionTimes.begin(), content::kMissionTimes.end()));
    // The rewind of a fall into the water; a passenger knocked into it fails the mission.
    scene.create("TimeBody").add<TimeBody>();
    WaterTrap& trap = addWaterTrap(water, hud.rewindButton.get());
    if (SceneObject* offer = hud.savemeImage.get()) {
        trap.answers = {offer->find("Box/RewindButton"), offer->find("Box/VideoButton")};
        if (SceneObject* seconds = offer->find("Box/Countdown/Seconds"))
            trap.secondsText = seconds->get<engine::Text>();
    }
    water.add<End>();

    // Sound, music and graphics as stored. The music object is the one the splash made; a run
    // started straight in this scene makes it here, so there is still only one.
    SceneObject* music = scene.engine().scenes().persistent().find("Music");
    if (!music) music = &buildMusic(scene);
    auto& settings = scene.create("QualitySettings").add<CheckQualitySettingsOnGamePlay>();
    settings.directionalLight = &sunLight;
    if (SceneObject* sounds = hud.object().find("Sounds")) settings.soundSource = sounds;
    settings.musicSource = music;
    // The first drive's measurement leaves room for the rain and lamps of later levels.
    scene.create("AutoGraphicsLevel").add<AutoGraphicsLevel>().headroom = content::weatherHeadroom(
        scene.engine().store().get(keys::Level), scene.engine().store().get(keys::Weather) == 0);

    // Cars, pedestrians and lights; the bump of a knock plays with the HUD's sounds, so the
    // sound setting covers it.
    auto& traffic = scene.create("Traffic").add<traffic::TrafficController>();
    if (SceneObject* sounds = hud.object().find("Sounds"))
        traffic.bumpSound = &scene.create("Bump", sounds).add<engine::AudioSource>("bump", false, false);
    // The signal poles stay where they are built: the fader may fade them too.
    traffic.junctions = &scene.create("Junctions", &traffic.object());
    fader.scenery.push_back(traffic.junctions);

    SceneObject& mapObject = scene.create("MiniMap");
    auto& map = mapObject.add<engine::MiniMap>();
    map.screenRect = {1075.f, 265.f, 190.f, 190.f};  // right of the road, clear of the buttons
    map.anchor = {1.f, 0.f};                         // and beside the pedals on any screen
    for (const content::RoadPiece& r : city.roadPieces()) map.roads.push_back({r.centre, r.size, 0.f});
    mapObject.add<MissionMapTracker>();
    hud.map = &mapObject;
    buildDriveAids(scene, hud, map);

    // The level's hour and weather, once the bus stands at its spawn point.
    auto& hour = scene.create("TimeOfDay").add<TimeOfDay>();
    hour.sun = &sunLight;
    hour.atmosphere = &atmosphere;
    hour.city = scene.find("City");
    hour.stops = {&levelOne, &cityWide};
    hour.rain = &buildRain(scene, camera);

    SceneObject& managerObject = scene.create("GameManager");
    auto& manager = managerObject.add<GameManager>();
    manager.parkingPoint = &levelOne;
    manager.parkingPoint2 = &cityWide;
    manager.PP = &levelOne;
    manager.spawnPoint = &spawns;
    for (int bus = 1; bus <= content::BusCatalog::kCount; ++bus)
        manager.vehicles.push_back([bus](engine::Scene& s) -> SceneObject& { return buildBus(s, bus); });
    manager.missionAchivement.assign(content::kMissionAchivement.begin(), content::kMissionAchivement.end());
    // The loading panels' pictures, which the end of each alighting shows as drawn.
    for (auto* panel : {hud.loadingtoGP.get(), hud.loadingtoVS.get()})
        if (panel)
            for (const char* picture : {"Art", "Badge"})
                if (SceneObject* o = panel->find(picture))
                    if (auto* image = o->get<engine::Image>()) manager.loadings.emplace_back(image);
}

}  // namespace scenes
