#include "game/scenes/parked_cars.h"

#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/city_layout.h"
#include "game/content/palette.h"
#include "game/scenes/shape.h"
#include "game/traffic/car_kind.h"
#include "game/traffic/car_model.h"

namespace scenes {

namespace {

using content::CityLayout;
using content::LayBy;
using engine::SceneObject;
using engine::Vec3;

constexpr float kLine = 0.12f;  // width of the bay lines

// A number from a bay's place that stays put when other lay-bys come or go.
std::uint32_t mix(const Vec3& at) {
    auto h = static_cast<std::uint32_t>(std::lround(at.x * 10.f)) * 73856093u ^
             static_cast<std::uint32_t>(std::lround(at.z * 10.f)) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Most bays hold a car; taxis are the fewest.
int kindFor(std::uint32_t h) {
    const std::uint32_t r = (h >> 4) % 20u;
    return r < 7u ? 0 : r < 13u ? 1 : r < 17u ? 3 : 2;
}

void floorAndLines(engine::Scene& scene, SceneObject& group, const LayBy& l) {
    // Named as the road is, so that the hour and the rain shade both alike.
    SceneObject& floor = shape(scene, group, "Road", engine::MeshKind::Plane, {l.centre.x, 0.01f, l.centre.y},
                               {l.size.x, 1.f, l.size.y}, engine::Vec4(content::kAsphaltColour, 1.f));
    floor.get<engine::MeshRenderer>()->castShadows = false;
    // A line across the lay-by at each end of every bay, from the road's edge line to the kerb.
    const float across = CityLayout::kLayByDepth + 0.3f;
    const Vec3 out{l.outward.x, 0.f, l.outward.y};
    for (int k = 0; k <= l.bays; ++k) {
        const Vec3 end = l.bayCentre(k) - Vec3(l.alongX() ? 0.5f * CityLayout::kParkingBayLength : 0.f, 0.f,
                                               l.alongX() ? 0.f : 0.5f * CityLayout::kParkingBayLength);
        const Vec3 at = end - out * 0.15f + Vec3(0.f, 0.02f, 0.f);
        roadPaint(scene, group, at, l.alongX() ? Vec3(kLine, 0.01f, across) : Vec3(across, 0.01f, kLine));
    }
}

void parkedCar(engine::Scene& scene, SceneObject& cars, const LayBy& l, int bay) {
    const Vec3 centre = l.bayCentre(bay);
    const std::uint32_t h = mix(centre);
    if (h % 4u == 0u) return;  // an empty bay
    const int kind = kindFor(h);
    const int colour = static_cast<int>((h >> 9) % traffic::kCarKinds[0].palette.size());
    // Facing the way the traffic on its side drives, a little off the middle of its bay as
    // parked cars stand.
    const Vec3 out{l.outward.x, 0.f, l.outward.y};
    const Vec3 ahead = glm::cross(out, Vec3(0.f, 1.f, 0.f));
    const float shift = 0.35f * (static_cast<float>((h >> 13) % 21u) / 10.f - 1.f);
    const float skew = 1.2f * (static_cast<float>((h >> 18) % 21u) / 10.f - 1.f);
    SceneObject& car = traffic::buildCarModel(scene, cars, kind, colour);
    car.transform().setLocalPosition(centre + ahead * shift + out * 0.05f);
    car.transform().setLocalEulerAngles({0.f, glm::degrees(std::atan2(ahead.x, ahead.z)) + skew, 0.f});
    traffic::addCarCollider(car, kind);
}

}  // namespace

void buildParkedCars(engine::Scene& scene, SceneObject& root, const CityLayout& city) {
    SceneObject& group = scene.create("LayBys", &root);
    SceneObject& cars = scene.create("ParkedCars", &root);
    for (const LayBy& l : city.layBys()) {
        floorAndLines(scene, group, l);
        for (int k = 0; k < l.bays; ++k) parkedCar(scene, cars, l, k);
    }
}

}  // namespace scenes
