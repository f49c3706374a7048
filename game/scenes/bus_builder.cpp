#include "game/scenes/bus_builder.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/spline/spline_path.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/driving_input.h"
#include "game/content/bus_catalog.h"
#include "game/content/bus_handling.h"
#include "game/effects/horizontal_rotation.h"
#include "game/mission/bus_camera_config.h"
#include "game/mission/bus_wheel.h"
#include "game/mission/engine_sound.h"
#include "game/mission/handle_tyre_grip.h"
#include "game/mission/ray_cast_controller_script.h"
#include "game/scenes/bus_lights.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::Vec4;

SceneObject& part(engine::Scene& scene, SceneObject& parent, const char* name, engine::MeshKind kind,
                  const Vec3& at, const Vec3& size, const Vec4& colour) {
    SceneObject& o = scene.create(name, &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(size);
    o.add<engine::MeshRenderer>(kind, colour);
    return o;
}

Vec4 rgb(const Vec3& c) { return {c, 1.f}; }

}  // namespace

SceneObject& buildBus(engine::Scene& scene, int number) {
    const content::BusEntry& bus = content::BusCatalog::bus(number);
    const content::BusHandling& drive = content::BusCatalog::bus(number).drive;
    const float w = bus.size.x, h = bus.size.y, len = bus.size.z;
    const float floor = drive.floorHeight;
    const float bodyHeight = h - floor;

    SceneObject& root = scene.create("Bus " + std::to_string(number));
    root.setTag("Player");
    root.setLayer(engine::layers::Bus);

    engine::VehicleSettings settings;
    settings.mass = drive.mass;
    settings.size = {w, bodyHeight, len};
    settings.bodyCenter = {0.f, floor + 0.5f * bodyHeight, 0.f};
    settings.centerOfMass = {0.f, floor + 0.2f, 0.f};
    settings.engineForce = drive.engineForce;
    settings.reverseForce = 0.5f * drive.engineForce;
    settings.topSpeedKmh = drive.topSpeedKmh;
    settings.brakeForce = drive.brakeForce;
    settings.handbrakeForce = 0.75f * drive.brakeForce;
    settings.steerAngle = drive.maxSteerDegrees;
    settings.wheelRadius = drive.wheelRadius;
    const float frontAxle = 0.5f * len - 0.17f * len;
    const float rearAxle = frontAxle - drive.axleFraction * len;
    const float mountX = 0.5f * w - 0.3f;
    const float mountY = 0.32f + drive.wheelRadius;
    settings.wheelMounts = {Vec3{-mountX, mountY, frontAxle}, Vec3{mountX, mountY, frontAxle},
                            Vec3{-mountX, mountY, rearAxle}, Vec3{mountX, mountY, rearAxle}};

    auto& body = root.add<engine::Rigidbody>();
    body.setMass(drive.mass);
    body.setSleepAllowed(false);
    auto& box = root.add<engine::BoxCollider>();
    box.setSize(settings.size);
    box.setCenter(settings.bodyCenter);
    root.add<engine::DrivingInput>();
    auto& controller = root.add<engine::BusController>(settings);
    root.add<HandleTyreGrip>();
    auto& engineSound = root.add<EngineSound>();
    engineSound.source = &root.add<engine::AudioSource>("engine", true, true);
    engineSound.bus = &controller;

    // The shell: painted lower body, a stripe, a dark window band, roof, lights and sign.
    const Vec4 paint = rgb(bus.bodyColour), stripe = rgb(bus.stripeColour);
    SceneObject& shell = scene.create("Body", &root);
    part(scene, shell, "Lower", engine::MeshKind::Box, {0.f, floor + 0.55f, 0.f}, {w, 1.1f, len}, paint);
    part(scene, shell, "Stripe", engine::MeshKind::Box, {0.f, floor + 1.18f, 0.f}, {w + 0.02f, 0.16f, len + 0.02f},
         stripe);
    part(scene, shell, "Windows", engine::MeshKind::Box, {0.f, floor + 1.26f + 0.5f * (bodyHeight - 1.7f), 0.f},
         {w - 0.04f, bodyHeight - 1.7f, len - 0.1f}, Vec4(0.10f, 0.14f, 0.20f, 1.f));
    part(scene, shell, "Roof", engine::MeshKind::Box, {0.f, h - 0.22f, 0.f}, {w, 0.44f, len}, paint);
    part(scene, shell, "Windscreen", engine::MeshKind::Box, {0.f, floor + 1.55f, 0.5f * len + 0.01f},
         {w - 0.3f, 1.2f, 0.04f}, Vec4(0.16f, 0.22f, 0.30f, 1.f));
    auto& sign = part(scene, shell, "DestinationSign", engine::MeshKind::Box, {0.f, h - 0.45f, 0.5f * len + 0.02f},
                      {w - 0.6f, 0.3f, 0.04f}, Vec4(1.f, 0.62f, 0.1f, 1.f));
    sign.get<engine::MeshRenderer>()->unlit = true;
    for (float side : {-1.f, 1.f}) {
        part(scene, shell, side < 0 ? "HeadlightL" : "HeadlightR", engine::MeshKind::Box,
             {side * (0.5f * w - 0.3f), floor + 0.35f, 0.5f * len + 0.02f}, {0.35f, 0.2f, 0.04f},
             Vec4(1.f, 0.97f, 0.85f, 1.f))
            .get<engine::MeshRenderer>()
            ->unlit = true;
        part(scene, shell, side < 0 ? "TaillightL" : "TaillightR", engine::MeshKind::Box,
             {side * (0.5f * w - 0.3f), floor + 0.45f, -0.5f * len - 0.02f}, {0.3f, 0.25f, 0.04f},
             Vec4(0.9f, 0.08f, 0.05f, 1.f))
            .get<engine::MeshRenderer>()
            ->unlit = true;
    }
    for (std::size_t i = 0; i < settings.wheelMounts.size(); ++i) {
        const Vec3 m = settings.wheelMounts[i];
        SceneObject& wheel = part(scene, shell, "Wheel", engine::MeshKind::Cylinder,
                                  {m.x + (m.x < 0 ? -0.12f : 0.12f), drive.wheelRadius, m.z},
                                  {2.f * drive.wheelRadius, 0.32f, 2.f * drive.wheelRadius},
                                  Vec4(0.08f, 0.08f, 0.09f, 1.f));
        wheel.transform().setLocalEulerAngles({0.f, 0.f, 90.f});
        wheel.add<BusWheel>().wheel = static_cast<engine::Wheel>(i);
        // A hub bar across the wheel's face shows it turning.
        part(scene, wheel, "Hub", engine::MeshKind::Box, {0.f, 0.f, 0.f}, {0.22f, 1.04f, 0.8f},
             Vec4(0.55f, 0.56f, 0.58f, 1.f));
    }

    buildBusNightLights(scene, root, w, len);

    // The stop detector: under the floor, so its ray starts above the road and below the
    // bus's own collider.
    SceneObject& detector = scene.create("StopDetector", &root);
    detector.transform().setLocalPosition({0.f, 0.5f * floor, 0.f});
    detector.add<RayCastControllerScript>();

    // The front door on the kerb side (+X, the driver's right), hinged at its front edge.
    const float doorZ = 0.5f * len - drive.doorFromFront;
    SceneObject& gate = scene.create("Door", &root);
    gate.transform().setLocalPosition({0.5f * w + 0.03f, floor, doorZ + 0.6f});
    part(scene, gate, "Leaf", engine::MeshKind::Box, {0.f, 0.5f * (bodyHeight - 0.3f), -0.6f},
         {0.06f, bodyHeight - 0.3f, 1.2f}, Vec4(0.2f, 0.26f, 0.32f, 1.f));
    auto& swing = gate.add<HorizontalRotation>();
    swing.axis = "y";
    swing.value = -80.f;
    swing.setEnabled(false);

    // The cut-scene camera: at eye height on the pavement ahead of the door, looking back at it
    // past the shelter (which stands by the middle of the bay, at about the height of a roof).
    SceneObject& side = scene.create("SideCamera", &root);
    const Vec3 eye{0.5f * w + 4.8f, 1.8f, doorZ + 8.f};
    side.transform().setLocalPosition(eye);
    side.transform().setLocalRotation(engine::lookRotation(Vec3(0.5f * w, 1.3f, doorZ - 1.f) - eye));
    auto& cam = side.add<engine::Camera>();
    cam.depth = 1.f;
    side.setActive(false);

    // Three walking paths from the kerb, where the passengers wait, in through the door.
    SceneObject& paths = scene.create("WalkingPaths", &root);
    for (int i = 0; i < 3; ++i) {
        SceneObject& path = scene.create("Path" + std::to_string(i), &paths);
        const float lane = 2.f - 2.f * static_cast<float>(i);
        path.add<engine::SplinePath>().setPoints({
            {4.5f, 0.12f, doorZ + lane},
            {2.8f, 0.f, doorZ + 0.3f * lane},
            {0.5f * w + 0.4f, 0.f, doorZ},
            {0.5f * w - 0.7f, floor, doorZ - 0.4f},
        });
    }
    paths.setActive(false);

    auto& rig = root.add<BusCameraConfig>();
    rig.splinesHolder = &paths;
    rig.sideCamera = &side;
    rig.gate = &gate;
    rig.cameraDistance = len + 3.f;
    rig.cameraHeight = 2.f * h - 0.5f;
    return root;
}

}  // namespace scenes
