#pragma once
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "game/content/day_and_weather.h"

namespace engine {
class Atmosphere;
class Light;
struct Mesh;
class MeshRenderer;
class SceneObject;
}  // namespace engine

// Gives the driving scene the hour and the weather of the level being played: the sun, the
// sky, the fog and the ambient light; after dark the street lamps with their pools of light,
// lit windows, glowing shelters and the bus's beams; on a wet level a dark road and a bus that
// grips and brakes less. The falling rain shows unless "Weather" spares it.
class TimeOfDay : public engine::Behaviour {
public:
    engine::Ref<engine::Light> sun;
    engine::Ref<engine::Atmosphere> atmosphere;
    engine::Ref<engine::SceneObject> city;                // roads, buildings and lamps
    std::vector<engine::Ref<engine::SceneObject>> stops;  // the parking-point sets
    engine::Ref<engine::SceneObject> rain;                // the falling rain and its sound

    void start() override;

    const content::LevelLook& look() const { return look_; }

private:
    void lightTheSky();
    void lightTheStreets();
    void lightTheBus(engine::SceneObject& bus);
    // What a flat surface facing the sky gets from the sun and the ambient light.
    engine::Vec3 daylight() const;
    // The light a lamp of `strength` adds to the road under it (the patch adds its colour).
    engine::Vec3 lampOnRoad(float strength, const engine::Vec3& lamp) const;
    // Colours a patch of light (light_falloff.h) from the bare road at its rim to the road in
    // `light` of `strength` where it is brightest; patches of one mesh share `shaded`.
    void shine(engine::SceneObject& patch, float strength, const engine::Vec3& light,
               std::shared_ptr<const engine::Mesh>& shaded) const;
    // How much of its colour unlit road paint keeps in the hour's light.
    float paintShade() const;

    content::LevelLook look_;
    engine::Vec3 road_{0.19f, 0.20f, 0.22f};  // the asphalt's colour as the level shows it
};
