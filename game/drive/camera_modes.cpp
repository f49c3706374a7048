/*
 * Switches the driving view between a chase camera, a higher and more distant chase, and a
 * driver's seat with a cab built from simple meshes. The mode is read from the store at start, and
 * the C key advances and saves it. Each change goes through apply, which adopts the current
 * vehicle, builds its cab once and adjusts the chase camera. While the cab mode is on, lateUpdate
 * then places this object at the driver's eye every frame and moves the steering wheel and needle.
 */
#include "game/drive/camera_modes.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/store/store.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/vehicle_camera.h"
#include "game/mission/game_manager.h"
#include "game/scenes/shape.h"
#include "game/shell/keys.h"

namespace {

using engine::Mat4;
using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

// Adds one cab piece that casts no shadow. The renderer is used unchecked, so scenes::shape must
// return an object that has one.
SceneObject& part(engine::Scene& scene, SceneObject& parent, const char* name, engine::MeshKind kind,
                  const Vec3& at, const Vec3& size, const Vec4& colour) {
    SceneObject& o = scenes::shape(scene, parent, name, kind, at, size, colour);
    o.get<engine::MeshRenderer>()->castShadows = false;
    return o;
}

// A steering wheel's rim: a ring of `radius` round the y axis, a tube `thickness` thick.
std::shared_ptr<const engine::Mesh> rimMesh(float radius, float thickness) {
    constexpr int kSegments = 20;
    constexpr float kTurn = 6.2831853f;
    engine::Mesh m;
    const engine::Mesh box = engine::MeshFactory::box();
    // The side of a 20-sided ring, lengthened by 8 percent so that neighbouring boxes leave no
    // gaps at the outer corners. For radius 0.21 the side is about 0.066 and the box 0.071.
    const float chord = 2.f * radius * std::sin(0.5f * kTurn / kSegments) * 1.08f;  // overlapping a little
    for (int i = 0; i < kSegments; ++i) {
        const float a = kTurn * static_cast<float>(i) / kSegments;
        // The last transform multiplied in acts first: the box is stretched along x, pushed out
        // along z by the radius, then swung round y. Its long side therefore stays tangent to the
        // ring.
        Mat4 t = glm::rotate(Mat4(1.f), a, Vec3(0.f, 1.f, 0.f));
        t = glm::translate(t, Vec3(0.f, 0.f, radius));
        t = glm::scale(t, Vec3(chord, thickness, thickness));
        m.append(box, t);
    }
    return std::make_shared<const engine::Mesh>(std::move(m));
}

// Every object below `root` with this name.
void named(SceneObject& root, const char* name, std::vector<SceneObject*>& out) {
    if (root.name() == name) out.push_back(&root);
    for (engine::Transform* c : root.transform().children()) named(c->object(), name, out);
}

}  // namespace

void CameraModes::start() {
    if (auto* c = chase.get()) {
        // Kept as the base values for apply, which would otherwise scale numbers it had already
        // scaled.
        chaseDistance_ = c->distance;
        chaseHeight_ = c->height;
    }
    const int saved = engine().store().get(keys::Camera);
    // A stored number outside the modes falls back to Chase, and the range is checked before the
    // cast.
    mode_ = saved >= 0 && saved < kModeCount ? static_cast<Mode>(saved) : Chase;
    apply();
}

void CameraModes::update() {
    if (engine().input().keyDown(engine::Key::C)) Cycle();
}

void CameraModes::Cycle() {
    mode_ = static_cast<Mode>((mode_ + 1) % kModeCount);
    engine().store().set(keys::Camera, static_cast<int>(mode_));
    apply();
}

// Builds the cab as a child of the bus, with positions in the bus's own space where z points
// forward. They derive from the body size, so the cab fits buses of different dimensions; without
// a controller the default settings serve. For a body 2.5 wide, the eye is 0.7 to the left of the
// middle.
void CameraModes::buildCab(SceneObject& bus) {
    const auto* controller = bus.get<engine::BusController>();
    const engine::VehicleSettings settings = controller ? controller->settings() : engine::VehicleSettings{};
    const Vec3 size = settings.size;
    const float front = settings.bodyCenter.z + 0.5f * size.z;
    // The driver sits on the left, behind the windscreen, a little above the dashboard.
    eye_ = Vec3(-0.28f * size.x, settings.bodyCenter.y + 0.18f * size.y, front - 1.1f);
    engine::Scene& scene = object().scene();
    SceneObject& cab = scene.create("Cab", &bus);
    const Vec4 dash(0.12f, 0.13f, 0.15f, 1.f), trim(0.22f, 0.24f, 0.27f, 1.f);
    part(scene, cab, "Dashboard", engine::MeshKind::Box, Vec3(0.f, eye_.y - 0.55f, front - 0.35f),
         Vec3(size.x * 0.92f, 0.35f, 0.6f), dash);
    for (float side : {-1.f, 1.f})
        part(scene, cab, "Pillar", engine::MeshKind::Box, Vec3(side * 0.49f * size.x, eye_.y, front - 0.1f),
             Vec3(0.06f, 1.4f, 0.06f), trim);
    // The wheel, tilted toward the driver; its rim and spokes turn about the column.
    SceneObject& column = scene.create("SteeringColumn", &cab);
    column.transform().setLocalPosition(Vec3(eye_.x, eye_.y - 0.42f, eye_.z + 0.5f));
    // The tilt belongs to the column, not the wheel, so lateUpdate can overwrite the wheel's whole
    // rotation with the steering angle and keep the tilt.
    column.transform().setLocalEulerAngles(Vec3(-55.f, 0.f, 0.f));
    SceneObject& wheel = scene.create("SteeringWheel", &column);
    SceneObject& rim = scene.create("Rim", &wheel);
    auto& rimLook = rim.add<engine::MeshRenderer>();
    rimLook.setMesh(rimMesh(0.21f, 0.045f));
    rimLook.color = Vec4(0.30f, 0.31f, 0.34f, 1.f);
    rimLook.castShadows = false;
    part(scene, wheel, "Spoke", engine::MeshKind::Box, Vec3(0.f, 0.03f, 0.f), Vec3(0.42f, 0.03f, 0.05f),
         dash);
    part(scene, wheel, "Spoke", engine::MeshKind::Box, Vec3(0.f, 0.03f, -0.1f), Vec3(0.05f, 0.03f, 0.22f),
         dash);
    part(scene, wheel, "Hub", engine::MeshKind::Cylinder, Vec3(0.f, 0.04f, 0.f), Vec3(0.12f, 0.05f, 0.12f),
         Vec4(0.85f, 0.65f, 0.12f, 1.f));
    // The instruments beyond the wheel, under a hood: a speedometer whose needle the bus's speed
    // turns, a dial beside it and a row of tell-tale lamps.
    const Vec3 hood(eye_.x, eye_.y - 0.33f, eye_.z + 0.82f);
    part(scene, cab, "Binnacle", engine::MeshKind::Box, hood, Vec3(0.40f, 0.10f, 0.24f), dash);
    part(scene, cab, "Visor", engine::MeshKind::Box, hood + Vec3(0.f, 0.055f, 0.03f),
         Vec3(0.42f, 0.02f, 0.14f), trim);
    const Vec4 face(0.92f, 0.92f, 0.86f, 1.f), red(0.95f, 0.15f, 0.08f, 1.f);
    // Facing the driver's eye, about 26 degrees up from level.
    constexpr float kFaceTilt = -64.f;
    SceneObject* speedo = nullptr;
    for (const auto& [dx, radius] : {std::pair{-0.09f, 0.05f}, std::pair{0.09f, 0.04f}}) {
        SceneObject& dial = part(scene, cab, "Dial", engine::MeshKind::Cylinder, hood + Vec3(dx, 0.f, -0.16f),
                                 Vec3(2.f * radius, 0.01f, 2.f * radius), face);
        dial.transform().setLocalEulerAngles(Vec3(kFaceTilt, 0.f, 0.f));
        dial.get<engine::MeshRenderer>()->unlit = true;
        // The first dial, the larger one on the left, becomes the speedometer; the other has no
        // needle.
        if (!speedo) speedo = &dial;
    }
    SceneObject& pivot = scene.create("Needle", speedo);
    pivot.transform().setLocalPosition(Vec3(0.f, 0.6f, 0.f));  // just above the face, in the dial's space
    // Measured in the dial's scaled space: 0.45 of its 0.1 width makes a pointer 0.045 long.
    // Centred at 0.22, it runs from about the pivot to just inside the edge, and turning the pivot
    // sweeps it round.
    SceneObject& pointer = part(scene, pivot, "Pointer", engine::MeshKind::Box, Vec3(0.f, 0.f, 0.22f),
                                Vec3(0.06f, 0.5f, 0.45f), red);
    pointer.get<engine::MeshRenderer>()->unlit = true;
    pivot.transform().setLocalEulerAngles(Vec3(0.f, needleDegrees(0.f), 0.f));
    const Vec4 lamps[] = {{0.15f, 0.85f, 0.25f, 1.f}, {1.f, 0.62f, 0.1f, 1.f}, {0.2f, 0.5f, 1.f, 1.f}};
    for (int i = 0; i < 3; ++i) {
        SceneObject& lamp = part(scene, cab, "TellTale", engine::MeshKind::Box,
                                 hood + Vec3(0.025f * static_cast<float>(i - 1), -0.045f, -0.15f),
                                 Vec3(0.014f, 0.01f, 0.01f), lamps[i]);
        lamp.get<engine::MeshRenderer>()->unlit = true;
        // A dial faces along its y axis but a lamp's box along z, so the lamp needs 90 degrees
        // more: -64 + 90 = 26.
        lamp.transform().setLocalEulerAngles(Vec3(kFaceTilt + 90.f, 0.f, 0.f));
    }
    cab_ = &cab;
    wheel_ = &wheel;
    needle_ = &pivot;
}

// Spreads 0 to kDialTop evenly over a sweep centred on zero: standstill gives minus half the
// sweep, half of kDialTop gives 0. Speeds beyond either end stop at the end of the scale.
float CameraModes::needleDegrees(float kmh) {
    const float share = std::clamp(kmh / kDialTop, 0.f, 1.f);
    return -0.5f * kDialSweep + share * kDialSweep;
}

void CameraModes::showBusGlass(bool shown) {
    SceneObject* bus = bus_.get();
    if (!bus) return;
    // From the driver's seat the shell (windscreen, roof, sides) would stand in the way.
    std::vector<SceneObject*> shells;
    // The cab hangs directly from the bus, so it stays visible as long as neither the bus object
    // nor a cab part is named "Body".
    named(*bus, "Body", shells);
    std::vector<SceneObject*> open(shells.begin(), shells.end());
    while (!open.empty()) {
        SceneObject* o = open.back();
        open.pop_back();
        // Only the renderers are switched, so the shell's objects stay active. A Body nested in
        // another is visited twice, which does no harm because the same value is set again.
        if (auto* r = o->get<engine::MeshRenderer>()) r->setEnabled(shown);
        for (engine::Transform* c : o->transform().children()) open.push_back(&c->object());
    }
}

// Brings the scene in line with mode_. Without a manager or vehicle no cab is built, but the chase
// camera is still set.
void CameraModes::apply() {
    GameManager* gm = GameManager::instance.get();
    SceneObject* bus = gm ? gm->Vehicle.get() : nullptr;
    // The cab is built only when the vehicle differs from the remembered one; otherwise every mode
    // change would add another cab.
    if (bus && bus != bus_.get()) {
        bus_ = bus;
        buildCab(*bus);
    }
    seated(mode_ == Cab);
    if (auto* c = chase.get()) {
        c->setEnabled(mode_ != Cab);
        // Both values start from those saved in start, so repeated switching never accumulates: a
        // base of 10 and 4 gives 15 and 12 in High, and 10 and 4 again afterwards.
        c->distance = mode_ == High ? chaseDistance_ * 1.5f : chaseDistance_;
        c->height = mode_ == High ? chaseHeight_ * 3.f : chaseHeight_;
        c->snap();
    }
}

// Shows either the cab or the bus's shell, never both switched on by the same call. It returns
// early when nothing changes, since lateUpdate calls it every frame and showBusGlass searches the
// whole bus.
void CameraModes::seated(bool inCab) {
    if (seated_ == (inCab ? 1 : 0)) return;
    seated_ = inCab ? 1 : 0;
    if (auto* c = cab_.get()) c->setActive(inCab);
    showBusGlass(!inCab);
}

void CameraModes::lateUpdate() {
    SceneObject* bus = bus_.get();
    // A cut-scene looks at the bus from outside with its own camera: the bus whole again.
    const auto* camera = object().get<engine::Camera>();
    // A disabled camera on this object means another one is showing the scene. The mode itself is
    // left alone, so the cab returns once the camera is enabled; with no camera component the mode
    // alone decides.
    seated(mode_ == Cab && (!camera || camera->enabled()));
    if (!bus || mode_ != Cab) return;
    // Something else (the rewind) may have switched the chase view back on: the cab wins.
    if (auto* c = chase.get(); c && c->enabled()) c->setEnabled(false);
    const engine::Transform& t = bus->transform();
    const Vec3 eye = t.transformPoint(eye_);
    // A point 12 ahead and 1.2 below the eye, so the view dips by about 6 degrees. Both points go
    // through the bus's transform, which makes the view turn and lean with it.
    const Vec3 ahead = t.transformPoint(eye_ + Vec3(0.f, -1.2f, 12.f));
    transform().setPositionAndRotation(eye, engine::lookRotation(ahead - eye));
    // The wheel turns with the steering, the needle with the speed.
    const auto* controller = bus->get<engine::BusController>();
    if (auto* w = wheel_.get()) {
        const float steer = controller ? controller->steerDegrees() : 0.f;
        // Set from the current angle rather than added to the last one, so the wheel is straight
        // again whenever the steering is at zero.
        w->transform().setLocalEulerAngles(Vec3(0.f, steer * kSteeringRatio, 0.f));
    }
    if (auto* n = needle_.get()) {
        // Metres per second to km/h, so 10 reads as 36. The absolute value lets the needle rise in
        // reverse too.
        const float kmh = controller ? std::fabs(controller->forwardSpeed()) * 3.6f : 0.f;
        n->transform().setLocalEulerAngles(Vec3(0.f, needleDegrees(kmh), 0.f));
    }
}
