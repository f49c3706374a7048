/*
 * Assembles a drivable bus from its catalogue entry. The entry's sizes and forces fill the
 * settings that the controller and the box collider share; busModel then returns pointers to the
 * shell's wheels, lamps and door leaves, which are handed to the components that move or switch
 * them. Everything hangs under the root, with the road at y = 0 and the door side at +X. The side
 * camera, the walking paths and the door's swing start switched off.
 */
#include "game/scenes/bus_builder.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/edge_smoothing.h"
#include "engine/render/mesh_renderer.h"
#include "engine/spline/spline_path.h"
#include "engine/vehicle/bus_controller.h"
#include "engine/vehicle/driving_input.h"
#include "game/content/bus_catalog.h"
#include "game/content/bus_handling.h"
#include "game/effects/contact_shade.h"
#include "game/effects/horizontal_rotation.h"
#include "game/effects/sliding_door.h"
#include "game/mission/bus_camera_config.h"
#include "game/mission/bus_lights.h"
#include "game/mission/bus_wheel.h"
#include "game/mission/engine_sound.h"
#include "game/mission/handle_tyre_grip.h"
#include "game/mission/ray_cast_controller_script.h"
#include "game/scenes/bus_model.h"
#include "game/scenes/bus_night_lights.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vec3;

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
    // The player watches the bus all the drive: its outline is kept free of stair steps.
    root.add<engine::EdgeSmoothing>();

    engine::VehicleSettings settings;
    settings.mass = drive.mass;
    settings.size = {w, bodyHeight, len};
    // The box starts at the floor, not at the road: a bus 3 high with its floor at 0.35 gets a box
    // 2.65 high centred at 1.675, spanning 0.35 to 3.
    settings.bodyCenter = {0.f, floor + 0.5f * bodyHeight, 0.f};
    // Well below the box's middle, so that cornering tips the bus less.
    settings.centerOfMass = {0.f, floor + 0.2f, 0.f};
    settings.engineForce = drive.engineForce;
    settings.reverseForce = 0.5f * drive.engineForce;
    settings.topSpeedKmh = drive.topSpeedKmh;
    settings.brakeForce = drive.brakeForce;
    settings.handbrakeForce = 0.75f * drive.brakeForce;
    settings.steerAngle = drive.maxSteerDegrees;
    settings.wheelRadius = drive.wheelRadius;
    const BusAxles axles = busAxles(number);
    const float frontAxle = axles.front, rearAxle = axles.rear;
    const float mountX = 0.5f * w - 0.3f;
    // 0.32 above the centre of a wheel standing on the road: a radius of 0.5 puts the mount at
    // 0.82.
    const float mountY = 0.32f + drive.wheelRadius;
    settings.wheelMounts = {Vec3{-mountX, mountY, frontAxle}, Vec3{mountX, mountY, frontAxle},
                            Vec3{-mountX, mountY, rearAxle}, Vec3{mountX, mountY, rearAxle}};

    auto& body = root.add<engine::Rigidbody>();
    body.setMass(drive.mass);
    // Stays simulated at a standstill, so pulling away does not depend on something waking the
    // body first.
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

    // The shell, brought to life: wheels on the controller's wheels, signal lamps, doors.
    const BusModel model = busModel(scene, root, number);
    // busModel lists the wheels front left, front right, rear left, rear right, the order of
    // wheelMounts above. The cast relies on engine::Wheel counting them the same way, so change
    // all three together.
    for (std::size_t i = 0; i < model.wheels.size(); ++i)
        model.wheels[i]->add<BusWheel>().wheel = static_cast<engine::Wheel>(i);
    // Only the long body has a tag axle; for the others this list is empty. Each tag wheel copies
    // the rear wheel on its own side, left first, and stays axles.tag (1.3) behind it.
    for (std::size_t i = 0; i < model.tagWheels.size(); ++i) {
        auto& trailing = model.tagWheels[i]->add<BusWheel>();
        trailing.wheel = i == 0 ? engine::Wheel::RearLeft : engine::Wheel::RearRight;
        trailing.behind = axles.tag;
    }
    auto& lamps = root.add<BusLights>();
    lamps.brakeLights.assign(model.brakeLights.begin(), model.brakeLights.end());
    lamps.leftIndicators.assign(model.leftIndicators.begin(), model.leftIndicators.end());
    lamps.rightIndicators.assign(model.rightIndicators.begin(), model.rightIndicators.end());
    lamps.saloonGlass.assign(model.saloonGlass.begin(), model.saloonGlass.end());
    lamps.routeDisplays.assign(model.routeDisplays.begin(), model.routeDisplays.end());
    lamps.markerLamps = model.markerLamps;

    buildBusNightLights(scene, root, w, len);
    addContactShade(scene, root, w, len, true);

    // The stop detector: under the floor, so its ray starts above the road and below the
    // bus's own collider.
    SceneObject& detector = scene.create("StopDetector", &root);
    detector.transform().setLocalPosition({0.f, 0.5f * floor, 0.f});
    detector.add<RayCastControllerScript>();

    // The door's hinge: the cut-scenes swing it; the leaves slide as far as it has turned.
    const float doorZ = model.doorCentre.z;
    SceneObject& gate = scene.create("Door", &root);
    // The hinge stands 0.6 ahead of the doorway's middle, just inside its front edge, as the
    // doorway is 1.32 wide.
    gate.transform().setLocalPosition({0.5f * w + 0.03f, floor, doorZ + 0.6f});
    auto& swing = gate.add<HorizontalRotation>();
    swing.axis = "y";
    swing.value = -80.f;
    swing.setEnabled(false);
    auto& doors = model.shell->add<SlidingDoor>();
    doors.gate = &gate;
    // Taken from the swing, so that the two angles cannot drift apart.
    doors.openAngle = swing.value;
    doors.leaves.assign(model.doorLeaves.begin(), model.doorLeaves.end());

    // The cut-scene camera: at eye height on the pavement ahead of the door, looking back at it
    // past the shelter (which stands by the middle of the bay, at about the height of a roof).
    SceneObject& side = scene.create("SideCamera", &root);
    const Vec3 eye{0.5f * w + 4.8f, 1.8f, doorZ + 8.f};
    side.transform().setLocalPosition(eye);
    // Both points are in the bus's own space, so the view holds wherever the bus stands: 4.8
    // inwards, 0.5 down and 9 towards the rear.
    side.transform().setLocalRotation(engine::lookRotation(Vec3(0.5f * w, 1.3f, doorZ - 1.f) - eye));
    auto& cam = side.add<engine::Camera>();
    cam.depth = 1.f;
    side.setActive(false);

    // Three walking paths from the kerb, where the passengers wait, in through the door.
    SceneObject& paths = scene.create("WalkingPaths", &root);
    for (int i = 0; i < 3; ++i) {
        SceneObject& path = scene.create("Path" + std::to_string(i), &paths);
        // Lanes 2, 0 and -2: each path starts that far along the kerb from the door's middle,
        // narrows to 0.6, 0 or -0.6 at its second point and shares the last two, so the passengers
        // funnel through one doorway.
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
    // Distance and height grow with the bus to keep it in view: 12 long and 3 high gives 15 and
    // 5.5.
    rig.cameraDistance = len + 3.f;
    rig.cameraHeight = 2.f * h - 0.5f;
    return root;
}

}  // namespace scenes
