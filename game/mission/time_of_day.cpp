/*
 * Gives the scene the hour and weather of its level, once, when it starts. The look found for the
 * level is kept in look_, and the later steps read it to set the sun, sky, cameras, city
 * materials, lamps, shelters and the bus. The streets must come before the bus: they store the
 * shaded road colour in road_, from which both the lamp pools and the bus's beams are tinted.
 */
#include "game/mission/time_of_day.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/point_light.h"
#include "engine/store/store.h"
#include "game/mission/bus_lights.h"
#include "game/mission/game_manager.h"
#include "game/mission/wet_grip.h"
#include "game/scenes/light_falloff.h"
#include "game/shell/keys.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

constexpr Vec3 kLampLight{1.f, 0.86f, 0.60f};
constexpr Vec3 kHeadlight{1.f, 0.92f, 0.68f};
constexpr Vec3 kTailLight{1.f, 0.10f, 0.05f};
constexpr Vec4 kLampHead{1.f, 0.93f, 0.74f, 1.f};
// How strongly each light lights the road where it is brightest.
constexpr float kPoolStrength = 2.8f, kBeamStrength = 2.6f, kTailStrength = 2.4f;
// A lamp's light on what passes under it (a bus's roof is about 3.5 m below the head), and a
// shelter's on who waits in it and the bus at its bay.
constexpr float kLampStrength = 1.6f, kLampReach = 10.f;
constexpr float kShelterStrength = 1.2f, kShelterReach = 7.f;
// Used twice: as the unlit colour of the glass and, without its alpha, as the colour of the
// shelter's light.
constexpr Vec4 kShelterGlass{0.72f, 0.88f, 0.96f, 1.f};

// Calls `visit` on `root` and everything below it.
void walk(SceneObject& root, const std::function<void(SceneObject&)>& visit) {
    // The parent is visited before its children, and the loop runs over the live hierarchy, so a
    // visitor should not add or remove siblings of the object it gets.
    visit(root);
    for (engine::Transform* child : root.transform().children()) walk(child->object(), visit);
}

void glowAs(SceneObject& o, const Vec4& colour) {
    if (auto* mesh = o.get<engine::MeshRenderer>()) {
        mesh->unlit = true;
        mesh->color = colour;
    }
}

// A light of `colour` at `o`, lighting what comes within `reach` metres.
void shineOn(SceneObject& o, const Vec3& colour, float strength, float reach) {
    // An existing light is reused and overwritten, so a lamp that already carries one does not get
    // a second.
    auto* light = o.get<engine::PointLight>();
    if (!light) light = &o.add<engine::PointLight>();
    light->color = colour;
    light->intensity = strength;
    light->range = reach;
}

const char* hourName(content::DayHour hour) {
    switch (hour) {
        case content::DayHour::Morning:
            return "morning";
        case content::DayHour::Noon:
            return "noon";
        case content::DayHour::Evening:
            return "evening";
        case content::DayHour::Night:
            return "night";
    }
    // Reached only by a value outside the enumeration; the name serves the log line alone.
    return "noon";
}

}  // namespace

void TimeOfDay::start() {
    const int level = engine().store().get(keys::Level);
    look_ = content::lookOfLevel(level);
    lightTheSky();
    lightTheStreets();
    // The bus must already be spawned here, as nothing tries again later: without it, both its
    // lights and its wet grip are skipped.
    if (GameManager::instance)
        if (SceneObject* bus = GameManager::instance->Vehicle.get()) lightTheBus(*bus);
    // A "Weather" other than 0 hides only the streaks. The road's sheen, the brighter lamp
    // reflections and the grip still follow the level's look.
    const bool falling = look_.rain && engine().store().get(keys::Weather) == 0;
    if (SceneObject* r = rain.get()) {
        r->setActive(falling);
        // Streaks catch the sky's light: pale by day, dim grey-blue at night.
        const Vec4 streak(glm::mix(look_.skyHorizon, Vec3(0.9f), 0.45f) * (0.5f + 0.5f * paintShade()), 1.f);
        // For example, a horizon channel of 0.5 mixes to 0.68; a paintShade() of 0 halves that to
        // 0.34, and 1 leaves it as it is.
        for (engine::Transform* t : r->transform().children())
            if (auto* mesh = t->object().get<engine::MeshRenderer>()) mesh->color = streak;
    }
    engine().log().info(std::string("TimeOfDay: level ") + std::to_string(level) + " at " +
                        hourName(look_.hour) +
                        (look_.rain ? (falling ? ", rain" : ", wet road, rain not shown") : ", dry"));
}

void TimeOfDay::lightTheSky() {
    if (engine::Light* light = need(sun, "sun")) {
        light->transform().setEulerAngles(look_.sunAngles);
        light->color = look_.sunColour;
        light->intensity = look_.sunIntensity;
    }
    if (engine::Atmosphere* air = need(atmosphere, "atmosphere")) {
        air->ambient = look_.ambient;
        air->fogColor = look_.fogColour;
        air->fogStart = look_.fogStart;
        air->skyZenith = look_.skyZenith;
        // No sun disc in the night sky or behind the rain clouds.
        air->sunGlow = look_.hour == content::DayHour::Night || look_.rain ? 0.f : 1.f;
        air->clouds = look_.clouds;
        air->cloudColor = look_.cloudColour;
    }
    // Every camera of the scene, the cut-scene ones included, sees the same sky, as far.
    for (const auto& object : this->object().scene().objects())
        if (auto* camera = object->get<engine::Camera>()) {
            camera->clearColor = Vec4(look_.skyHorizon, 1.f);
            // The limit can only shorten a camera's view: with a sight of 500, a far plane of 300
            // stays 300. A sight of 0 leaves every camera as it was.
            if (look_.sight > 0.f) camera->farClip = std::min(camera->farClip, look_.sight);
        }
}

Vec3 TimeOfDay::daylight() const {
    // The sine of the sun's pitch is the share of its light that falls on flat ground, held at 0
    // once the sun is below the horizon. At 30 degrees and intensity 1.2, 0.6 of the sun's colour
    // is added to the ambient.
    const float sunHeight = std::max(std::sin(glm::radians(look_.sunAngles.x)), 0.f);
    return look_.ambient + look_.sunColour * (look_.sunIntensity * sunHeight);
}

float TimeOfDay::paintShade() const {
    const Vec3 light = daylight();
    // The weights sum to 1 and give the brightness of the daylight; 0.15 keeps paint faintly
    // visible in the dark. Grey light of 0.25 gives 0.40, and a roadShade of 0.8 brings it to
    // 0.32.
    return std::clamp(0.3f * light.r + 0.59f * light.g + 0.11f * light.b + 0.15f, 0.f, 1.f) * look_.roadShade;
}

Vec3 TimeOfDay::lampOnRoad(float strength, const Vec3& lamp) const {
    // A wet road throws back more of the lamp than a dry one.
    const float wet = look_.rain ? 1.35f : 1.f;
    // Channel by channel, so a dark road returns little light: a road of 0.2 under a white lamp of
    // strength 2 gives 0.4 dry and 0.54 wet.
    return road_ * lamp * (strength * wet);
}

void TimeOfDay::shine(SceneObject& patch, float strength, const Vec3& light,
                      std::shared_ptr<const engine::Mesh>& shaded) const {
    auto* mesh = patch.get<engine::MeshRenderer>();
    if (!mesh || !mesh->customMesh()) return;
    // The first patch fills `shaded` and later calls reuse it, ignoring their own mesh, strength
    // and light. Only patches alike in all three may share one pointer.
    if (!shaded) shaded = scenes::shadeLight(*mesh->customMesh(), lampOnRoad(strength, light));
    mesh->setMesh(shaded);
    // White and unlit, so neither a tint nor the scene's lighting alters the shaded mesh.
    mesh->color = Vec4(1.f);
    mesh->unlit = true;
}

void TimeOfDay::lightTheStreets() {
    SceneObject* root = need(city, "city");
    // Without a city the shelters stay unlit too, although they are not part of it.
    if (!root) return;
    bool roadSeen = false;
    walk(*root, [&](SceneObject& o) {
        const std::string& name = o.name();
        auto* mesh = o.get<engine::MeshRenderer>();
        if (mesh && (name == "Road" || name == "Junction")) {
            // This scales the colour already there, so a second pass over the same city would
            // shade it again. A channel of 0.3 with shade 0.8, horizon 0.5 and sheen 0.1 becomes
            // 0.29.
            mesh->color = Vec4(Vec3(mesh->color) * look_.roadShade + look_.skyHorizon * look_.roadSheen, 1.f);
            // Taken after shading, from the first "Road" met; junctions do not count.
            if (name == "Road" && !roadSeen) road_ = Vec3(mesh->color);
            roadSeen = roadSeen || name == "Road";
        } else if (mesh && (name == "Paint" || name == "Crossing")) {
            // Road paint is drawn unlit; after dark it should not shine brighter than the road.
            mesh->color = Vec4(Vec3(mesh->color) * paintShade(), 1.f);
        } else if (mesh && name == "LitWindows") {
            o.setActive(look_.lightsOn);
        } else if (mesh && name == "Head" && look_.lightsOn) {
            glowAs(o, kLampHead);
            shineOn(o, kLampLight, kLampStrength, kLampReach);
        }
    });
    // Has to follow the walk, which sets the road colour the pools are tinted with.
    if (SceneObject* pools = root->find("LampPools")) {
        pools->setActive(look_.lightsOn);
        // Every pool the same: one mesh, drawn in one batch.
        std::shared_ptr<const engine::Mesh> shaded;
        if (look_.lightsOn)
            for (engine::Transform* pool : pools->transform().children())
                shine(pool->object(), kPoolStrength, kLampLight, shaded);
    }
    if (!look_.lightsOn) return;
    for (const auto& set : stops)
        if (SceneObject* s = set.get())
            walk(*s, [&](SceneObject& o) {
                if (o.name() != "Shelter") return;
                if (SceneObject* glass = o.find("Back")) glowAs(*glass, kShelterGlass);
                if (SceneObject* roof = o.find("Roof"))
                    shineOn(*roof, Vec3(kShelterGlass), kShelterStrength, kShelterReach);
            });
}

void TimeOfDay::lightTheBus(SceneObject& bus) {
    if (SceneObject* lights = bus.find("NightLights")) {
        lights->setActive(look_.lightsOn);
        // Beam and tail glow differ in shape and colour, so each needs its own pointer; with a
        // shared one the tail would get the beam's mesh.
        std::shared_ptr<const engine::Mesh> beamShade, tailShade;
        if (SceneObject* beam = lights->find("Beam")) shine(*beam, kBeamStrength, kHeadlight, beamShade);
        if (SceneObject* tail = lights->find("TailGlow")) shine(*tail, kTailStrength, kTailLight, tailShade);
    }
    if (auto* lamps = bus.get<BusLights>()) lamps->setAfterDark(look_.lightsOn);
    // Runs on dry levels as well, with whatever grip the look holds.
    if (!applyWetGrip(bus, look_.grip)) reportMissing("BusController or HandleTyreGrip of the bus");
}
