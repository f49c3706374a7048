/*
 * Builds a fixed city scene for render benchmarks: a road grid, blocks with buildings and trees, a
 * lake, a bus stop, a bus, a camera and a HUD. buildBenchCity() sets it up once, making its meshes
 * through part() and leaving the bus and the HUD to buildBus() and buildHud(). From then on
 * BenchDrive animates it, deriving bus, camera, wheels, clock and gauge from the engine's time
 * alone, without state of its own. Its four pointers have to be set before the first update.
 */
#include "bench/render/bench_city.h"

#include <cmath>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mini_map.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace bench {

using engine::MeshKind;
using engine::MeshRenderer;
using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

namespace {
constexpr float kBlock = 60.f;  // road spacing
constexpr int kRoads = 9;       // per direction
// 60 * 8 / 2 = 240: the road centre lines run from -240 to 240, so the city is centred on the
// origin.
constexpr float kHalf = kBlock * (kRoads - 1) / 2.f;
constexpr float kRoadWidth = 11.f;

// The position is relative to the parent, or to the scene when parent is null. The size becomes
// the local scale; the bus itself stays unscaled, so its parts keep the sizes given. The object is
// returned so that callers can set flags on its renderer.
SceneObject& part(engine::Scene& s, const char* name, SceneObject* parent, MeshKind kind, const Vec3& at,
                  const Vec3& size, const Vec4& color) {
    SceneObject& o = s.create(name, parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(size);
    o.add<MeshRenderer>(kind, color);
    return o;
}

// Drives the bus down the avenue and back, the camera chasing it.
class BenchDrive : public engine::Behaviour {
public:
    // Not owned, and used by update() without a null check; buildBenchCity() and buildHud() fill
    // them in.
    SceneObject* bus = nullptr;
    SceneObject* camera = nullptr;
    engine::Text* clock = nullptr;
    engine::Image* gauge = nullptr;
    void update() override {
        const float t = static_cast<float>(engine().time().time);
        // 12 units a second from -240, starting over after 480 units, that is every 40 s. At t =
        // 50 the bus has done 600, 120 into the second pass, so z = -120.
        const float z = -kHalf + std::fmod(t * 12.f, 2.f * kHalf);
        // The middle road lies at x = 0 and is 11 wide; -2.5 keeps the bus in one half of it, on
        // the side of the stop.
        bus->transform().setPosition({-2.5f, 0.f, z});
        bus->transform().setEulerAngles({0.f, 0.f, 0.f});
        // The camera stays 13 behind and drifts up to 3 to either side. Its yaw takes the opposite
        // sign: -3.6 degrees at a sway of 3.
        const float sway = 3.f * std::sin(t * 0.4f);
        camera->transform().setPosition({-2.5f + sway, 5.5f, z - 13.f});
        camera->transform().setEulerAngles({14.f, -sway * 1.2f, 0.f});
        // Wheels are known by the name buildBus() gives them and must be direct children of the
        // bus. The 90 degrees that lay them on their side are repeated, as setting the angles
        // replaces the earlier ones.
        for (engine::Transform* w : bus->transform().children())
            if (w->object().name() == "Wheel") w->setLocalEulerAngles({t * 400.f, 0.f, 90.f});
        const int left = 180 - static_cast<int>(t);
        // The extra "0" pads seconds below ten: at t = 115, 65 s are left and the text is "1:05".
        clock->setText(std::to_string(left / 60) + ":" + (left % 60 < 10 ? "0" : "") +
                       std::to_string(left % 60));
        // Fills from empty to full every 5 s.
        gauge->setFillAmount(std::fmod(t * 0.2f, 1.f));
    }
};

// The bus's origin is on the ground below its middle, and its front faces +z, the way BenchDrive
// moves it.
void buildBus(engine::Scene& s, SceneObject& bus) {
    const Vec4 yellow(0.98f, 0.78f, 0.12f, 1.f), glass(0.16f, 0.22f, 0.30f, 1.f),
        tyre(0.08f, 0.08f, 0.09f, 1.f);
    // Centred at 1.9 and 2.7 high, the body spans 0.55 to 3.25, which leaves room for the wheels
    // below.
    part(s, "Body", &bus, MeshKind::Box, {0.f, 1.9f, 0.f}, {2.5f, 2.7f, 11.f}, yellow);
    part(s, "Roof", &bus, MeshKind::Box, {0.f, 3.32f, 0.f}, {2.3f, 0.16f, 10.6f},
         Vec4(0.95f, 0.95f, 0.92f, 1.f));
    // The body ends at 5.5 and this pane at 5.51. That small overhang keeps the glass in front of
    // the paint; the side windows stand out from the body's 1.25 in the same way.
    part(s, "Windscreen", &bus, MeshKind::Box, {0.f, 2.35f, 5.46f}, {2.2f, 1.3f, 0.1f}, glass);
    part(s, "Rear window", &bus, MeshKind::Box, {0.f, 2.45f, -5.46f}, {2.0f, 0.9f, 0.1f}, glass);
    for (float side : {-1.f, 1.f}) {
        part(s, "Windows", &bus, MeshKind::Box, {side * 1.26f, 2.45f, -0.4f}, {0.05f, 1.05f, 8.8f}, glass);
        part(s, "Stripe", &bus, MeshKind::Box, {side * 1.26f, 1.25f, 0.f}, {0.04f, 0.25f, 10.8f},
             Vec4(0.15f, 0.35f, 0.75f, 1.f));
    }
    for (float side : {-1.f, 1.f})
        for (float z : {3.6f, -3.4f}) {
            SceneObject& w =
                part(s, "Wheel", &bus, MeshKind::Cylinder, {side * 1.15f, 0.5f, z}, {1.f, 0.35f, 1.f}, tyre);
            // Turns the cylinder's long axis from upright to sideways, so that it lies along the
            // axle.
            w.transform().setLocalEulerAngles({0.f, 0.f, 90.f});
        }
    part(s, "Headlight", &bus, MeshKind::Box, {0.8f, 1.f, 5.52f}, {0.4f, 0.2f, 0.05f},
         Vec4(1.f, 1.f, 0.85f, 1.f))
        .get<MeshRenderer>()
        ->unlit = true;
    part(s, "Headlight", &bus, MeshKind::Box, {-0.8f, 1.f, 5.52f}, {0.4f, 0.2f, 0.05f},
         Vec4(1.f, 1.f, 0.85f, 1.f))
        .get<MeshRenderer>()
        ->unlit = true;
}

// Sets drive.clock and drive.gauge, so it has to run before the first update.
void buildHud(engine::Scene& s, BenchDrive& drive, engine::MiniMap& map) {
    SceneObject& canvas = s.create("HUD");
    canvas.add<engine::Canvas>();
    // Both anchors are the same point of the parent, so the element keeps its size when the
    // parent's changes. {0.5, 1} is the middle of the top edge, and at is the offset from there.
    auto element = [&](const char* name, SceneObject& parent, engine::Vec2 anchor, engine::Vec2 at,
                       engine::Vec2 size) -> SceneObject& {
        SceneObject& o = s.create(name, &parent);
        auto& rt = o.add<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = anchor;
        rt.size = size;
        rt.setAnchoredPosition(at);
        return o;
    };
    SceneObject& bar = element("Top bar", canvas, {0.5f, 1.f}, {0.f, -40.f}, {520.f, 64.f});
    auto& barImage = bar.add<engine::Image>();
    barImage.sprite = engine::Sprite::builtin("rounded");
    barImage.colour = Vec4(0.05f, 0.08f, 0.12f, 0.72f);
    SceneObject& clock = element("Clock", bar, {0.5f, 0.5f}, {-110.f, 0.f}, {200.f, 56.f});
    drive.clock = &clock.add<engine::Text>();
    drive.clock->fontSize = 40;
    // The same text the first update writes at t = 0, when 180 s are left.
    drive.clock->setText("3:00");
    SceneObject& cash = element("Cash", bar, {0.5f, 0.5f}, {120.f, 0.f}, {240.f, 56.f});
    auto& cashText = cash.add<engine::Text>();
    cashText.fontSize = 32;
    cashText.colour = Vec4(0.55f, 1.f, 0.45f, 1.f);
    cashText.setText("2500xp");
    SceneObject& ring = element("Gauge", canvas, {0.f, 0.f}, {110.f, 110.f}, {150.f, 150.f});
    auto& ringBack = ring.add<engine::Image>();
    ringBack.sprite = engine::Sprite::builtin("circle");
    ringBack.colour = Vec4(0.f, 0.f, 0.f, 0.5f);
    SceneObject& fill = element("Fill", ring, {0.5f, 0.5f}, {0.f, 0.f}, {130.f, 130.f});
    drive.gauge = &fill.add<engine::Image>();
    drive.gauge->sprite = engine::Sprite::builtin("circle");
    // The filled type is what makes the amount set in BenchDrive::update() show as a growing
    // sector.
    drive.gauge->type = engine::Image::Type::Filled;
    drive.gauge->fillMethod = engine::Image::FillMethod::Radial;
    drive.gauge->colour = Vec4(0.2f, 0.85f, 0.3f, 0.95f);
    for (int i = 0; i < 2; ++i) {
        // Gas sits 90 in from the right edge and the brake 240; at 120 wide each, that leaves a
        // gap of 30.
        SceneObject& pedal = element(i ? "Brake" : "Gas", canvas, {1.f, 0.f},
                                     {-90.f - 150.f * static_cast<float>(i), 100.f}, {120.f, 150.f});
        auto& img = pedal.add<engine::Image>();
        img.sprite = engine::Sprite::builtin("rounded");
        img.colour = i ? Vec4(0.85f, 0.2f, 0.2f, 0.7f) : Vec4(0.2f, 0.7f, 0.25f, 0.7f);
        SceneObject& label = element("Label", pedal, {0.5f, 0.5f}, {0.f, 0.f}, {120.f, 40.f});
        auto& t = label.add<engine::Text>();
        t.fontSize = 22;
        t.setText(i ? "BRAKE" : "GAS");
    }
    SceneObject& hint = element("Hint", canvas, {0.5f, 0.f}, {0.f, 40.f}, {700.f, 40.f});
    auto& hintText = hint.add<engine::Text>();
    hintText.fontSize = 20;
    hintText.setText("Park on the bay to pick up the passengers");
    (void)map;
}
}  // namespace

void buildBenchCity(engine::Scene& s) {
    // The fixed seed repeats the same city on each run. A draw added or removed shifts the values
    // of the buildings after it, which makes timings hard to compare with earlier ones.
    engine::Random random(7);
    auto rnd = [&](float a, float b) { return random.rangeFloat(a, b); };

    SceneObject& sun = s.create("Sun");
    sun.transform().setEulerAngles({48.f, -35.f, 0.f});
    auto& light = sun.add<engine::Light>();
    light.shadows = engine::LightShadows::Soft;
    auto& air = s.create("Atmosphere").add<engine::Atmosphere>();
    air.fogColor = Vec3(0.66f, 0.78f, 0.9f);

    SceneObject& ground = part(s, "Ground", nullptr, MeshKind::Plane, {0.f, 0.f, 0.f}, {900.f, 1.f, 900.f},
                               Vec4(0.42f, 0.58f, 0.32f, 1.f));
    ground.get<MeshRenderer>()->castShadows = false;

    // Created ahead of the roads because the loop below enters each of them in its list.
    auto& map = s.create("MiniMap").add<engine::MiniMap>();
    const Vec4 asphalt(0.24f, 0.25f, 0.27f, 1.f), mark(0.95f, 0.95f, 0.9f, 1.f), kerb(0.7f, 0.7f, 0.68f, 1.f);
    for (int i = 0; i < kRoads; ++i) {
        // Steps of 60 from -240; i = 4 gives 0, the road the bus uses.
        const float c = -kHalf + kBlock * static_cast<float>(i);
        for (int dir = 0; dir < 2; ++dir) {
            // The two directions differ by 0.001 in height, so their top faces do not coincide and
            // flicker where roads cross.
            const Vec3 at = dir ? Vec3(c, 0.02f, 0.f) : Vec3(0.f, 0.021f, c);
            // 2 * 240 + 11 = 491: half a road width beyond the outermost centre lines, which fills
            // the corner crossings.
            const Vec3 size = dir ? Vec3(kRoadWidth, 0.04f, 2.f * kHalf + kRoadWidth)
                                  : Vec3(2.f * kHalf + kRoadWidth, 0.04f, kRoadWidth);
            SceneObject& road = part(s, "Road", nullptr, MeshKind::Box, at, size, asphalt);
            road.get<MeshRenderer>()->castShadows = false;
            map.roads.push_back({{at.x, at.z}, {size.x, size.z}, 0.f});
            // Dashes of 4 with gaps of 8: k runs from -234 to 234, 40 per road. At 0.05 with a
            // thickness of 0.02 they rise just above the asphalt.
            for (float k = -kHalf + 6.f; k < kHalf - 4.f; k += 12.f) {
                const Vec3 m = dir ? Vec3(c, 0.05f, k) : Vec3(k, 0.05f, c);
                SceneObject& dash = part(s, "Mark", nullptr, MeshKind::Box, m,
                                         dir ? Vec3(0.25f, 0.02f, 4.f) : Vec3(4.f, 0.02f, 0.25f), mark);
                dash.get<MeshRenderer>()->castShadows = false;
                dash.get<MeshRenderer>()->unlit = true;
            }
        }
    }
    // Blocks: pavement, four buildings each, trees on the corners; a lake in one corner.
    for (int bx = 0; bx + 1 < kRoads; ++bx)
        for (int bz = 0; bz + 1 < kRoads; ++bz) {
            const float cx = -kHalf + kBlock * (static_cast<float>(bx) + 0.5f);
            const float cz = -kHalf + kBlock * (static_cast<float>(bz) + 0.5f);
            // Leaves out the four blocks with indices 6 and 7 in both directions, where the lake
            // goes. No random numbers are drawn for them.
            if (bx >= 6 && bz >= 6) continue;
            part(s, "Pavement", nullptr, MeshKind::Box, {cx, 0.08f, cz},
                 {kBlock - kRoadWidth, 0.16f, kBlock - kRoadWidth}, kerb)
                .get<MeshRenderer>()
                ->castShadows = false;
            for (int q = 0; q < 4; ++q) {
                // Bit 0 of q picks the side in x, bit 1 the side in z: q = 2 gives (-11, 11).
                // Buildings are at most 19 wide, so they reach from 1.5 to 20.5 off the centre and
                // neither touch each other nor leave the pavement, which ends at 24.5.
                const float ox = (q & 1 ? 1.f : -1.f) * 11.f, oz = (q & 2 ? 1.f : -1.f) * 11.f;
                const float h = rnd(8.f, 42.f);
                const Vec4 color(rnd(0.55f, 0.95f), rnd(0.5f, 0.9f), rnd(0.45f, 0.85f), 1.f);
                // Placed at half its height so that it stands on the ground; the roof box above
                // rests on top of it in the same way.
                part(s, "Building", nullptr, MeshKind::Box, {cx + ox, h / 2.f, cz + oz},
                     {rnd(14.f, 19.f), h, rnd(14.f, 19.f)}, color);
                part(s, "Roof", nullptr, MeshKind::Box, {cx + ox, h + 0.6f, cz + oz}, {6.f, 1.2f, 5.f},
                     Vec4(0.5f, 0.5f, 0.52f, 1.f));
            }
            for (float tx : {-1.f, 1.f}) {
                // At 22 and 23 from the block's centre the trunks stand clear of the buildings but
                // still on the pavement.
                const Vec3 base(cx + tx * 22.f, 0.f, cz + 23.f);
                part(s, "Trunk", nullptr, MeshKind::Cylinder, base + Vec3(0.f, 1.5f, 0.f), {0.4f, 3.f, 0.4f},
                     Vec4(0.4f, 0.28f, 0.18f, 1.f));
                part(s, "Crown", nullptr, MeshKind::Capsule, base + Vec3(0.f, 4.6f, 0.f), {3.2f, 2.f, 3.2f},
                     Vec4(0.25f, 0.55f, 0.22f, 1.f));
            }
        }
    // 180, the centre line of road 7 and the middle of the four blocks left out. The water is 109
    // wide and so ends at the edges of the roads around it, 125.5 and 234.5; at a height of 0.06
    // it covers the roads that cross it.
    const float lake = -kHalf + kBlock * 7.f;
    SceneObject& water =
        part(s, "Water", nullptr, MeshKind::Plane, {lake, 0.06f, lake},
             {2.f * kBlock - kRoadWidth, 1.f, 2.f * kBlock - kRoadWidth}, Vec4(0.15f, 0.45f, 0.75f, 0.7f));
    water.get<MeshRenderer>()->transparent = true;

    // The stop: shelter, sign, painted bay.
    const Vec3 stop(-8.5f, 0.f, 40.f);
    // The mini map's target is found by this name below, so the two must change together.
    part(s, "Bay", nullptr, MeshKind::Box, stop + Vec3(3.2f, 0.05f, 0.f), {3.2f, 0.02f, 14.f},
         Vec4(0.95f, 0.85f, 0.2f, 1.f))
        .get<MeshRenderer>()
        ->unlit = true;
    part(s, "Shelter roof", nullptr, MeshKind::Box, stop + Vec3(-2.f, 2.8f, 0.f), {2.4f, 0.15f, 5.f},
         Vec4(0.3f, 0.5f, 0.8f, 1.f));
    SceneObject& pane = part(s, "Shelter glass", nullptr, MeshKind::Box, stop + Vec3(-3.1f, 1.4f, 0.f),
                             {0.06f, 2.6f, 4.8f}, Vec4(0.7f, 0.85f, 0.95f, 0.35f));
    pane.get<MeshRenderer>()->transparent = true;
    part(s, "Sign", nullptr, MeshKind::Cylinder, stop + Vec3(-0.5f, 1.5f, 3.f), {0.12f, 3.f, 0.12f},
         Vec4(0.6f, 0.6f, 0.6f, 1.f));
    part(s, "Sign plate", nullptr, MeshKind::Box, stop + Vec3(-0.5f, 3.1f, 3.f), {0.08f, 0.7f, 0.7f},
         Vec4(0.1f, 0.5f, 0.2f, 1.f));
    // Passengers wait 1.1 apart under the shelter roof, at z = 39, 40.1 and 41.2, each in a
    // different colour.
    for (int p = 0; p < 3; ++p)
        part(s, "Passenger", nullptr, MeshKind::Capsule,
             stop + Vec3(-1.2f, 0.9f, -1.f + 1.1f * static_cast<float>(p)), {0.5f, 0.9f, 0.5f},
             Vec4(0.8f - 0.2f * static_cast<float>(p), 0.3f, 0.3f + 0.25f * static_cast<float>(p), 1.f));

    SceneObject& bus = s.create("Bus");
    buildBus(s, bus);
    SceneObject& cam = s.create("Main Camera");
    auto& camera = cam.add<engine::Camera>();
    camera.fieldOfView = 60.f;
    // Enough to see the far end of the city, which is 491 long, from behind the bus at the start
    // of its run.
    camera.farClip = 600.f;
    auto& drive = s.create("Driver").add<BenchDrive>();
    drive.bus = &bus;
    drive.camera = &cam;
    map.vehicle = &bus;
    // Needs the bay made above: the lookup happens once, here.
    map.target = s.find("Bay");
    buildHud(s, drive, map);
}

}  // namespace bench
