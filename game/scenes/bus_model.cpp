#include "game/scenes/bus_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "game/content/bus_catalog.h"
#include "game/content/bus_handling.h"
#include "game/mission/bus_lights.h"
#include "game/scenes/shape.h"

namespace scenes {

namespace {
using content::BusBody;
using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

// Dark glass lit by the sky it mirrors.
constexpr Vec4 kGlass{0.09f, 0.12f, 0.17f, 1.f};
constexpr float kDoorWidth = 1.32f;      // a doorway along the body
constexpr float kArchClearance = 0.14f;  // between a tyre and its arch's ends
constexpr float kGlassSky = 0.4f;
constexpr Vec4 kTrim{0.11f, 0.11f, 0.12f, 1.f};
constexpr Vec4 kDoorway{0.04f, 0.05f, 0.06f, 1.f};
constexpr Vec4 kTyre{0.15f, 0.15f, 0.16f, 1.f};
constexpr Vec4 kRim{0.74f, 0.76f, 0.80f, 1.f};
constexpr Vec4 kHub{0.35f, 0.36f, 0.38f, 1.f};
constexpr Vec4 kHeadlight{1.f, 0.97f, 0.86f, 1.f};
constexpr Vec4 kTailOff = BusLights::kBrakeOff;
constexpr Vec4 kIndicatorOff = BusLights::kAmberOff;
constexpr Vec4 kDisplay{0.03f, 0.03f, 0.03f, 1.f};
constexpr Vec4 kAmber{1.f, 0.62f, 0.10f, 1.f};
constexpr Vec4 kRoofUnit{0.78f, 0.80f, 0.82f, 1.f};
constexpr Vec4 kMarkerRed{1.f, 0.12f, 0.07f, 1.f};
constexpr Vec4 kPlate{0.92f, 0.80f, 0.22f, 1.f};
constexpr float kCorner = 0.2f;  // metres: how round the body's upright edges are

// The route each bus shows on its display.
constexpr std::array<int, content::BusCatalog::kCount> kRoutes{5, 12, 23, 31, 47, 88};

// Seven segments per digit, bit 0 the top one, then clockwise, bit 6 the middle.
constexpr std::array<std::uint8_t, 10> kSegments{0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};

class Parts {
public:
    Parts(engine::Scene& scene, SceneObject& parent) : scene_(scene), parent_(parent) {}

    SceneObject& box(const char* name, const Vec3& centre, const Vec3& size, const Vec4& colour,
                     SceneObject* parent = nullptr) {
        return shape(name, engine::MeshKind::Box, centre, size, colour, parent);
    }
    SceneObject& glass(const char* name, const Vec3& centre, const Vec3& size,
                       SceneObject* parent = nullptr) {
        SceneObject& o = box(name, centre, size, kGlass, parent);
        o.get<engine::MeshRenderer>()->skyReflection = kGlassSky;
        return o;
    }
    SceneObject& glow(const char* name, const Vec3& centre, const Vec3& size, const Vec4& colour,
                      SceneObject* parent = nullptr) {
        SceneObject& o = box(name, centre, size, colour, parent);
        auto* r = o.get<engine::MeshRenderer>();
        r->unlit = true;
        r->castShadows = false;
        return o;
    }
    SceneObject& shape(const char* name, engine::MeshKind kind, const Vec3& centre, const Vec3& size,
                       const Vec4& colour, SceneObject* parent = nullptr) {
        return scenes::shape(scene_, parent ? *parent : parent_, name, kind, centre, size, colour);
    }

private:
    engine::Scene& scene_;
    SceneObject& parent_;
};

// The body's rounded pieces of one colour, joined into one mesh and drawn at once.
class RoundedPieces {
public:
    // A block centred at `centre` whose upright edges are rounded to `radius` and whose top edges
    // are cut off `bevel` deep.
    void add(const Vec3& centre, const Vec3& size, float radius, float bevel = 0.f) {
        mesh_.append(engine::MeshFactory::bevelledBlock(size, bevel, radius),
                     glm::translate(engine::Mat4(1.f), centre - Vec3(0.f, 0.5f * size.y, 0.f)));
    }
    SceneObject& place(Parts& parts, const char* name, const Vec4& colour) {
        SceneObject& o = parts.box(name, Vec3(0.f), Vec3(1.f), colour);
        o.get<engine::MeshRenderer>()->setMesh(std::make_shared<const engine::Mesh>(std::move(mesh_)));
        return o;
    }

private:
    engine::Mesh mesh_;
};

// Spans along the length, [from, to], that the skirt leaves open for the wheels, from the back.
std::vector<std::pair<float, float>> archSpans(const BusAxles& a, float radius) {
    const float half = radius + kArchClearance;
    return {{a.rear - a.tag - half, a.rear + half}, {a.front - half, a.front + half}};
}

// The proportions in which the body types differ. Heights are measured from the road, like the
// floor height they are derived from.
struct Shape {
    float belt;         // top of the painted lower body
    float roof;         // underside of the roof
    float rake;         // how far the windscreen's top leans back
    float split = 0.f;  // double-decker: underside of the panel between the decks (0: one deck)
    int doors = 1;
};

Shape shapeOf(BusBody body, float floor, float height) {
    // Leaves 0.28 for the roof's thickness. A midi 3 m high with its floor at 0.35 has its windows
    // from the belt at 1.35 up to 2.72.
    const float roof = height - 0.28f;
    switch (body) {
        case BusBody::Midi:
            return {floor + 1.0f, roof, 0.35f, 0.f, 1};
        case BusBody::City:
            return {floor + 1.0f, roof, 0.12f, 0.f, 2};
        case BusBody::DoubleDecker:
            // The lower windows end 1.95 above the floor. A value above 0 here is what switches on
            // the second window band, the deck panel and the upper screen in busModel.
            return {floor + 0.95f, roof, 0.08f, floor + 1.95f, 2};
        case BusBody::Coach:
            return {floor + 1.45f, roof, 0.55f, 0.f, 1};
        case BusBody::Long:
            return {floor + 1.0f, roof, 0.12f, 0.f, 2};
    }
    // Reached just for a value outside the listed bodies: a plain upright bus with one door.
    return {floor + 1.f, roof, 0.f, 0.f, 1};
}

// The digits of `number` from `left` (as the display's viewer sees it) to the viewer's right,
// which is the bus's +X (`right` 1) seen from behind or its -X (`right` -1) seen from ahead.
void digits(Parts& parts, int number, float left, float y, float z, float right) {
    // `h` is the length of one upright bar and so half a digit's height: the centres of the top
    // and bottom bars are 0.22 apart.
    const float h = 0.11f, w = 0.12f, t = 0.035f;
    const std::string text = std::to_string(number);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Digits are 0.18 apart: a second digit is drawn at left + 0.18 seen from behind, or left
        // - 0.18 seen from ahead.
        const float x = left + right * 0.18f * static_cast<float>(i);
        // Each character must be a digit: a negative number would bring a minus sign and an index
        // outside the table.
        const std::uint8_t bits = kSegments[static_cast<std::size_t>(text[i] - '0')];
        // (centre x, centre y, horizontal) of each segment.
        const std::array<std::array<float, 3>, 7> seg{{{0.f, h, 1.f},
                                                       {0.5f * w, 0.5f * h, 0.f},
                                                       {0.5f * w, -0.5f * h, 0.f},
                                                       {0.f, -h, 1.f},
                                                       {-0.5f * w, -0.5f * h, 0.f},
                                                       {-0.5f * w, 0.5f * h, 0.f},
                                                       {0.f, 0.f, 1.f}}};
        for (std::size_t s = 0; s < 7; ++s) {
            if (!(bits & (1u << s))) continue;
            // Lying bars are `w` long and standing ones `h`; both are `t` thick.
            const Vec3 size = seg[s][2] > 0.f ? Vec3(w, t, 0.02f) : Vec3(t, h, 0.02f);
            // `right` flips the bar's own offset as well as the digit's place. Without that,
            // digits read from ahead would come out in the right order but mirrored.
            parts.glow("Segment", {x + right * seg[s][0], y + seg[s][1], z}, size, kAmber);
        }
    }
}

void castShadowsOnlyFromTheBody(SceneObject& part) {
    static constexpr std::string_view kCasters[] = {"Shell", "Windows", "Wheel"};
    for (engine::Transform* child : part.transform().children()) {
        SceneObject& o = child->object();
        if (auto* r = o.get<engine::MeshRenderer>())
            r->castShadows =
                std::find(std::begin(kCasters), std::end(kCasters), o.name()) != std::end(kCasters);
        castShadowsOnlyFromTheBody(o);
    }
}

}  // namespace

BusAxles busAxles(int number) {
    const content::BusEntry& bus = content::BusCatalog::bus(number);
    const content::BusHandling& drive = bus.drive;
    BusAxles a;
    // Just behind the front door, as on a city bus: the doorway ends a hand's width before the arch.
    a.front = 0.5f * bus.size.z - drive.doorFromFront - 0.5f * kDoorWidth - 0.05f -
              (drive.wheelRadius + kArchClearance);
    a.rear = a.front - drive.axleFraction * bus.size.z;
    a.tag = bus.body == BusBody::Long ? 1.3f : 0.f;
    a.wheelX = 0.5f * bus.size.x - 0.18f;
    return a;
}

BusModel busModel(engine::Scene& scene, SceneObject& root, int number) {
    const content::BusEntry& bus = content::BusCatalog::bus(number);
    const content::BusHandling& drive = bus.drive;
    const float w = bus.size.x, h = bus.size.y, len = bus.size.z;
    const float floor = drive.floorHeight, radius = drive.wheelRadius;
    const float front = 0.5f * len, back = -0.5f * len;
    const BusAxles axles = busAxles(number);
    const Shape s = shapeOf(bus.body, floor, h);
    const Vec4 paint(bus.bodyColour, 1.f), stripe(bus.stripeColour, 1.f);

    BusModel model;
    model.shell = &scene.create("Body", &root);
    Parts parts(scene, *model.shell);
    // Round at the upright edges, so neither end is a box's: the painted body, its stripes and the
    // bumpers, a mesh each.
    RoundedPieces shell, stripes, bumpers;

    // Lower body: a skirt that leaves the wheel arches open, a panel above it, arch liners set
    // back so the tyres stand out, and a trim over each arch.
    const float skirtLow = 0.32f, archTop = 2.f * radius + 0.1f;
    float from = back;
    for (const auto& [a, b] : archSpans(axles, radius)) {
        if (a > from)
            shell.add({0.f, 0.5f * (skirtLow + archTop), 0.5f * (from + a)},
                      {w, archTop - skirtLow, a - from}, kCorner);
        parts.box("ArchLiner", {0.f, 0.5f * (0.2f + archTop), 0.5f * (a + b)},
                  {w - 0.36f, archTop - 0.2f, b - a}, kDoorway);
        parts.box("ArchTrim", {0.f, archTop, 0.5f * (a + b)}, {w + 0.03f, 0.07f, b - a + 0.1f}, kTrim);
        from = b;
    }
    shell.add({0.f, 0.5f * (skirtLow + archTop), 0.5f * (from + front)},
              {w, archTop - skirtLow, front - from}, kCorner);
    shell.add({0.f, 0.5f * (archTop + s.belt), 0.f}, {w, s.belt - archTop, len}, kCorner);
    // Its top just under the panel's, not on it: two faces in one plane flicker.
    stripes.add({0.f, s.belt - 0.095f, 0.f}, {w + 0.02f, 0.18f, len + 0.02f}, kCorner + 0.01f);
    if (bus.body == BusBody::Coach)
        parts.box("Sweep", {0.f, archTop + 0.25f, -0.18f * len}, {w + 0.02f, 0.3f, 0.6f * len}, stripe);
    else {
        // A second, thinner stripe lower down; where it would come within a few centimetres of
        // the first, the paint between them would show as a broken line finer than a pixel, so
        // it runs up under the first instead.
        const float low = archTop + 0.1f, beltLow = s.belt - 0.185f;
        const float top = beltLow - (archTop + 0.18f) < 0.05f ? beltLow + 0.01f : archTop + 0.18f;
        stripes.add({0.f, 0.5f * (low + top), 0.f}, {w + 0.015f, top - low, len + 0.015f}, kCorner + 0.0075f);
    }

    // Window bands, framed above and below, cut by pillars in the body colour.
    std::vector<std::pair<float, float>> bands;
    if (s.split > 0.f) {
        bands = {{s.belt, s.split}, {s.split + 0.45f, s.roof}};
        shell.add({0.f, s.split + 0.225f, -0.5f * s.rake}, {w, 0.45f, len - s.rake}, kCorner);
        stripes.add({0.f, s.split + 0.3f, -0.5f * s.rake}, {w + 0.02f, 0.1f, len - s.rake + 0.02f},
                    kCorner + 0.01f);
    } else {
        bands = {{s.belt, s.roof}};
    }
    const float glassLen = len - 0.3f - s.rake;
    const float glassZ = -0.5f * s.rake;
    for (const auto& [lo, hi] : bands) {
        const float mid = 0.5f * (lo + hi), tall = hi - lo;
        model.saloonGlass.push_back(&parts.glass("Windows", {0.f, mid, glassZ}, {w - 0.05f, tall, glassLen}));
        parts.box("FrameTop", {0.f, hi - 0.02f, glassZ}, {w + 0.01f, 0.05f, glassLen}, kTrim);
        // Down over the top of the panel under it: a sliver of the panel between the two,
        // finer than a pixel, broke up into dots along the bus.
        parts.box("FrameBottom", {0.f, lo + 0.0225f, glassZ}, {w + 0.01f, 0.065f, glassLen}, kTrim);
        const float pitch = bus.body == BusBody::Coach ? 1.6f : 1.25f;
        for (float z = back + 0.2f; z < front - s.rake - 0.5f; z += pitch)
            parts.box("Pillar", {0.f, mid, z}, {w, tall, 0.12f}, paint);
        parts.box("Pillar", {0.f, mid, front - s.rake - 0.2f}, {w, tall, 0.16f}, paint);
    }
    // The roof, its top edges cut off all round, so the bus does not end in a box's corners.
    shell.add({0.f, 0.5f * (s.roof + h), -0.5f * s.rake}, {w, h - s.roof, len - s.rake}, kCorner, 0.15f);
    parts.box("RoofCap", {0.f, h + 0.03f, -0.5f * s.rake}, {w - 0.36f, 0.06f, len - s.rake - 0.5f},
              Vec4(glm::mix(Vec3(paint), Vec3(1.f), 0.6f), 1.f));
    if (bus.body == BusBody::City || bus.body == BusBody::Long || bus.body == BusBody::Midi)
        parts.box("RoofUnit", {0.f, h + 0.18f, -0.12f * len}, {1.5f, 0.3f, std::min(2.6f, 0.25f * len)},
                  kRoofUnit);

    // The nose: windscreen (raked back on the midi and the coach), the route display above it,
    // headlights and indicators at the corners, a bumper.
    // An upright windscreen reaches down past the belt stripe, its foot brought forward (its top
    // where it was, by the route display) as far as it takes to stay in front of the stripe up to
    // the stripe's top: leaning back through it, the glass showed a sliver of stripe as a broken
    // line. One leaning back far (the midi's, the coach's) would need its foot well out of the
    // nose: it starts over the stripe instead, which runs across the nose under it.
    const float screenHigh = (s.split > 0.f ? s.split : s.roof) - 0.05f;
    const float deepLow = s.belt - 0.35f, up = (s.belt - deepLow) / (screenHigh - deepLow);
    const float deepFoot = std::max(0.f, (s.rake * up - 0.015f) / (1.f - up));
    const bool deep = deepFoot < 0.03f;
    const float screenLow = deep ? deepLow : s.belt, foot = deep ? deepFoot : 0.f;
    const float tall = screenHigh - screenLow, lean = s.rake + foot;
    auto glassAt = [&](float y) { return front + foot - lean * (y - screenLow) / tall; };  // its middle
    SceneObject& screen = parts.glass(
        "Windscreen", {0.f, 0.5f * (screenLow + screenHigh), glassAt(0.5f * (screenLow + screenHigh))},
        {w - 0.3f, std::sqrt(tall * tall + lean * lean), 0.06f});
    screen.transform().setLocalEulerAngles({-glm::degrees(std::atan2(lean, tall)), 0.f, 0.f});
    if (s.split > 0.f)
        model.saloonGlass.push_back(
            &parts.glass("UpperScreen", {0.f, 0.5f * (s.split + 0.45f + s.roof), front - s.rake + 0.005f},
                         {w - 0.3f, s.roof - s.split - 0.5f, 0.05f}));
    // On one deck the display stands behind the windscreen's top, its words just in front of the
    // glass: any further back, the glass hides them.
    const float displayY = s.split > 0.f ? s.split + 0.2f : screenHigh - 0.22f;
    const float displayZ =
        s.split > 0.f ? front - s.rake + 0.04f : std::max(front - s.rake + 0.04f, glassAt(displayY) + 0.015f);
    const int route =
        kRoutes[static_cast<std::size_t>(std::clamp(number, 1, content::BusCatalog::kCount) - 1)];
    model.routeDisplays.push_back(
        &parts.box("RouteDisplay", {0.f, displayY, displayZ}, {w - 0.5f, 0.34f, 0.05f}, kDisplay));
    digits(parts, route, 0.5f * w - 0.45f, displayY, displayZ + 0.03f, -1.f);
    for (int i = 0; i < 4; ++i)  // the destination's name, as a row of words
        parts.glow("Word", {0.15f - 0.34f * static_cast<float>(i), displayY, displayZ + 0.03f},
                   {0.26f - 0.04f * static_cast<float>(i % 2), 0.1f, 0.02f}, kAmber);
    const float lampY = 0.78f;
    for (float side : {-1.f, 1.f}) {
        parts.glow("Headlight", {side * (0.5f * w - 0.46f), lampY, front + 0.02f}, {0.42f, 0.2f, 0.05f},
                   kHeadlight);
        auto& ind = parts.box("Indicator", {side * (0.5f * w - 0.18f), lampY, front + 0.02f},
                              {0.14f, 0.16f, 0.05f}, kIndicatorOff);
        auto& repeater =
            parts.box("Repeater", {side * (0.5f * w + 0.01f), archTop + 0.16f, axles.front + radius + 0.5f},
                      {0.03f, 0.08f, 0.16f}, kIndicatorOff);
        auto& rearInd = parts.box("Indicator", {side * (0.5f * w - 0.25f), floor + 0.95f, back - 0.02f},
                                  {0.22f, 0.16f, 0.05f}, kIndicatorOff);
        auto& list = side < 0.f ? model.leftIndicators : model.rightIndicators;
        list.insert(list.end(), {&ind, &repeater, &rearInd});
        model.brakeLights.push_back(&parts.box("BrakeLight",
                                               {side * (0.5f * w - 0.25f), floor + 0.55f, back - 0.02f},
                                               {0.22f, 0.5f, 0.05f}, kTailOff));
    }
    bumpers.add({0.f, 0.45f, front}, {w + 0.04f, 0.28f, 0.2f}, 0.1f);
    bumpers.add({0.f, 0.45f, back}, {w + 0.04f, 0.28f, 0.2f}, 0.1f);
    parts.box("Badge", {0.f, s.belt - 0.42f, front + 0.01f}, {0.9f, 0.12f, 0.03f}, stripe);

    // The tail: rear window, engine grille.
    const auto& top = bands.back();
    model.saloonGlass.push_back(
        &parts.glass("RearWindow", {0.f, top.second - 0.4f * (top.second - top.first), back - 0.01f},
                     {w - 0.45f, 0.55f * (top.second - top.first), 0.05f}));
    parts.box("Grille", {0.f, floor + 0.4f, back - 0.015f}, {w - 1.1f, 0.45f, 0.04f}, kTrim);
    parts.box("NumberPlate", {0.f, floor + 0.3f, back - 0.04f}, {0.55f, 0.13f, 0.02f}, kPlate);
    // The route number for those behind, in the rear window's top corner on their left.
    const float numberX = -(0.5f * w - 0.6f);
    const float numberY = top.second - 0.125f * (top.second - top.first) - 0.2f;  // under the window's top
    model.routeDisplays.push_back(
        &parts.box("RouteDisplay", {numberX, numberY, back - 0.045f}, {0.5f, 0.3f, 0.03f}, kDisplay));
    digits(parts, route, numberX - 0.09f, numberY, back - 0.07f, 1.f);

    // Mirrors on stalks ahead of the front corners.
    const float stalkY = (s.split > 0.f ? s.split : s.roof) - 0.2f;
    for (float side : {-1.f, 1.f}) {
        parts.box("MirrorArm", {side * (0.5f * w + 0.2f), stalkY, front - 0.2f}, {0.45f, 0.05f, 0.05f},
                  kTrim);
        parts.box("Mirror", {side * (0.5f * w + 0.42f), stalkY - 0.3f, front - 0.1f}, {0.08f, 0.5f, 0.26f},
                  kTrim);
    }

    // Doors on the kerb side (+X): a dark doorway behind two leaves that slide apart.
    std::vector<float> doorZ{front - drive.doorFromFront};
    if (s.doors > 1) doorZ.push_back(0.5f * (axles.front + axles.rear) - 0.4f);
    const float doorTop = (s.split > 0.f ? s.split : s.roof) - 0.08f;
    const float doorH = doorTop - skirtLow;
    for (float z : doorZ) {
        parts.box("Doorway", {0.5f * w + 0.01f, 0.5f * (skirtLow + doorTop), z}, {0.02f, doorH, kDoorWidth},
                  kDoorway);
        for (float along : {0.3f, -0.3f}) {
            SceneObject& leaf = scene.create("DoorLeaf", model.shell);
            leaf.transform().setLocalPosition({0.5f * w + 0.04f, 0.5f * (skirtLow + doorTop), z + along});
            parts.box("Frame", {0.f, 0.f, 0.f}, {0.04f, doorH, 0.58f}, kTrim, &leaf);
            model.saloonGlass.push_back(
                &parts.glass("Pane", {0.01f, 0.1f, 0.f}, {0.04f, doorH - 0.45f, 0.42f}, &leaf));
            model.doorLeaves.push_back(&leaf);
        }
    }
    model.doorCentre = {0.5f * w, floor, doorZ.front()};

    // Marker lamps: amber at the front corners of the roof and along the sides, red at the
    // back; shown after dark, when they tell the bus's size.
    model.markerLamps = &scene.create("MarkerLamps", model.shell);
    model.markerLamps->setActive(false);
    for (float side : {-1.f, 1.f}) {
        parts.glow("Marker", {side * (0.5f * w - 0.25f), h - 0.12f, front - s.rake + 0.03f},
                   {0.14f, 0.07f, 0.04f}, kAmber, model.markerLamps);
        parts.glow("Marker", {side * (0.5f * w - 0.25f), h - 0.12f, back - 0.03f}, {0.14f, 0.07f, 0.04f},
                   kMarkerRed, model.markerLamps);
        // Low on the skirt, clear of the wheel arches and the doors.
        const auto arches = archSpans(axles, radius);
        for (float z = back + 0.9f; z < front - 0.8f; z += 2.4f) {
            const bool byADoor = side > 0.f && std::any_of(doorZ.begin(), doorZ.end(),
                                                           [&](float d) { return std::fabs(z - d) < 1.f; });
            const bool overAWheel = std::any_of(arches.begin(), arches.end(), [&](const auto& span) {
                return z > span.first - 0.2f && z < span.second + 0.2f;
            });
            if (!byADoor && !overAWheel)
                parts.glow("Marker", {side * (0.5f * w + 0.015f), archTop - 0.25f, z}, {0.03f, 0.07f, 0.16f},
                           kAmber, model.markerLamps);
        }
    }

    // Wheels: tyre, rim and a hub bar that shows them turn.
    auto wheel = [&](float x, float z) -> SceneObject* {
        SceneObject& tyre = parts.shape("Wheel", engine::MeshKind::Cylinder, {x, radius, z},
                                        {2.f * radius, 0.32f, 2.f * radius}, kTyre);
        tyre.transform().setLocalEulerAngles({0.f, 0.f, 90.f});
        parts.shape("Rim", engine::MeshKind::Cylinder, {0.f, 0.f, 0.f}, {0.7f, 1.25f, 0.7f}, kRim, &tyre);
        parts.box("Hub", {0.f, 0.f, 0.f}, {0.16f, 1.32f, 0.56f}, kHub, &tyre);
        return &tyre;
    };
    for (float z : {axles.front, axles.rear})
        for (float side : {-1.f, 1.f}) model.wheels.push_back(wheel(side * axles.wheelX, z));
    if (axles.tag > 0.f)
        for (float side : {-1.f, 1.f})
            model.tagWheels.push_back(wheel(side * axles.wheelX, axles.rear - axles.tag));
    // After what lies on it (glass, frames, pillars, stripes), so what they cover is shaded once.
    shell.place(parts, "Shell", paint).get<engine::MeshRenderer>()->drawOrder = 1;
    stripes.place(parts, "Stripes", stripe);
    bumpers.place(parts, "Bumpers", kTrim);
    // The body's big pieces cast the bus's shadow; the trim on them would only redraw it.
    castShadowsOnlyFromTheBody(*model.shell);
    return model;
}

}  // namespace scenes
