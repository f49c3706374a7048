#include "game/scenes/drive_aids_builder.h"

#include <memory>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mini_map.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/vehicle/vehicle_camera.h"
#include "game/drive/camera_modes.h"
#include "game/drive/dashboard_dials.h"
#include "game/drive/fare_popup.h"
#include "game/drive/pad_controls_hider.h"
#include "game/drive/sequence_skip.h"
#include "game/drive/steering_feel.h"
#include "game/drive/wheel_picture.h"
#include "game/guidance/parking_guide.h"
#include "game/guidance/route_guide.h"
#include "game/mission/hood_script.h"
#include "game/scenes/icons.h"
#include "game/scenes/ui_kit.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr int kChevronCount = 10;
constexpr Vec4 kPanel{0.08f, 0.10f, 0.14f, 0.82f};

// A flat arrow head lying on the road, pointing along +z, seen from above and below.
std::shared_ptr<const engine::Mesh> chevronMesh() {
    auto mesh = std::make_shared<engine::Mesh>();
    const Vec3 up(0.f, 1.f, 0.f);
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const Vec3& p : {a, b, c, d}) mesh->vertices.push_back({p, up});
        for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u, 0u, 2u, 1u, 0u, 3u, 2u})
            mesh->indices.push_back(base + i);
    };
    const Vec3 tip(0.f, 0.f, 0.7f), tipIn(0.f, 0.f, 0.1f);
    const Vec3 left(-1.1f, 0.f, -0.4f), leftIn(-1.1f, 0.f, -1.f);
    const Vec3 right(1.1f, 0.f, -0.4f), rightIn(1.1f, 0.f, -1.f);
    quad(left, tip, tipIn, leftIn);
    quad(tip, right, rightIn, tipIn);
    return mesh;
}

void buildChevrons(engine::Scene& scene, RouteGuide& guide) {
    SceneObject& group = scene.create("RouteChevrons");
    const auto mesh = chevronMesh();
    for (int i = 0; i < kChevronCount; ++i) {
        SceneObject& c = scene.create("Chevron" + std::to_string(i), &group);
        auto& r = c.add<engine::MeshRenderer>();
        r.setMesh(mesh);
        r.color = Vec4(0.25f, 0.75f, 1.f, 0.8f);
        r.unlit = true;
        r.transparent = true;
        r.castShadows = false;
        r.receiveShadows = false;
        c.transform().setLocalScale(Vec3(1.3f, 1.f, 1.6f));  // big enough to read from the cab
        c.setActive(false);
    }
    group.setActive(false);
    guide.chevrons = &group;
}

// Speed and gear under the earnings box; the reverse lamp lights beside the gear.
void buildDials(engine::Scene& scene, SceneObject& aids) {
    auto& dials = scene.create("Dials", &aids).add<DashboardDials>();
    SceneObject& box =
        kit::group(scene, aids, "Speedometer", Vec2(120.f, -140.f), Vec2(200.f, 84.f), kit::kTopLeft);
    kit::addImage(box, kPanel).raycastTarget = false;
    dials.speedText = &kit::label(scene, box, "Speed", "0", Vec2(-38.f, 6.f), Vec2(110.f, 60.f), 46,
                                  kit::colour::kText, engine::TextAlign::MiddleRight);
    kit::label(scene, box, "Unit", "km/h", Vec2(-38.f, -28.f), Vec2(110.f, 24.f), 18, kit::colour::kTextSoft,
               engine::TextAlign::MiddleRight);
    SceneObject& gear = kit::group(scene, box, "Gear", Vec2(58.f, 0.f), Vec2(64.f, 64.f));
    kit::addImage(gear, Vec4(0.2f, 0.22f, 0.26f, 1.f));
    SceneObject& lamp = kit::fill(scene, gear, "ReverseLamp");
    kit::addImage(lamp, Vec4(0.95f, 0.55f, 0.1f, 1.f));
    lamp.setActive(false);
    dials.reverseLamp = &lamp;
    dials.gearText = &kit::addText(kit::fill(scene, gear, "Letter"), "D", 40);
    // Under the box, each on its side: shown while that indicator is lit.
    for (const int side : {-1, 1}) {
        SceneObject& lamp = kit::group(scene, box, side < 0 ? "IndicatorLeft" : "IndicatorRight",
                                       Vec2(60.f * static_cast<float>(side), -64.f), Vec2(56.f, 40.f));
        kit::addImage(lamp, kPanel).raycastTarget = false;
        kit::addText(lamp, side < 0 ? "\xE2\x97\x80" : "\xE2\x96\xB6", 28, Vec4(1.f, 0.62f, 0.08f, 1.f));
        lamp.setActive(false);
        (side < 0 ? dials.leftIndicator : dials.rightIndicator) = &lamp;
    }
    dials.beeper = &box.add<engine::AudioSource>("reverse", true, false);
}

// Between the steering and the pedals: a track across the bay's centre line with the bus's
// dot on it, and what to do.
void buildParkingGuide(engine::Scene& scene, SceneObject& aids) {
    auto& guide = scene.create("ParkingGuide").add<ParkingGuide>();
    SceneObject& box =
        kit::group(scene, aids, "ParkingGuide", Vec2(0.f, 70.f), Vec2(340.f, 100.f), kit::kBottom);
    kit::addImage(box, kPanel).raycastTarget = false;
    guide.cue = &kit::label(scene, box, "Cue", "", Vec2(0.f, 24.f), Vec2(320.f, 40.f), 28);
    kit::image(scene, box, "Track", Vec2(0.f, -22.f), Vec2(2.f * ParkingGuide::kTrackPixels, 8.f),
               Vec4(0.4f, 0.42f, 0.46f, 1.f));
    kit::image(scene, box, "Centre", Vec2(0.f, -22.f), Vec2(4.f, 26.f), Vec4(1.f, 0.82f, 0.1f, 1.f), "white");
    guide.dot = kit::image(scene, box, "Dot", Vec2(0.f, -22.f), Vec2(24.f, 24.f), Vec4(1.f), "circle")
                    .object()
                    .get<engine::RectTransform>();
    box.setActive(false);
    guide.panel = &box;
}

// Above the HUD, so that the rise is seen over the cut-scene's fading panel.
SceneObject& buildFarePopup(engine::Scene& scene) {
    SceneObject& top = kit::canvas(scene, "FareCanvas", 11);
    auto& popup = top.add<FarePopup>();
    SceneObject& rise = kit::group(scene, top, "FarePopup", Vec2(0.f), Vec2(320.f, 80.f));
    popup.label = &kit::addText(rise, "", 48, kit::colour::kGold);
    rise.setActive(false);
    return top;
}

// Its hint sits on the top canvas too: the cut-scene's panels would cover it on the HUD's.
void buildSkip(engine::Scene& scene, SceneObject& top) {
    auto& skip = scene.create("SequenceSkip").add<SequenceSkip>();
    SceneObject& hint =
        kit::group(scene, top, "SkipHint", Vec2(-150.f, 50.f), Vec2(240.f, 56.f), kit::kBottomRight);
    kit::addImage(hint, kPanel).raycastTarget = false;  // a tap anywhere skips, the hint included
    kit::addText(hint, "TAP TO SKIP \xE2\x96\xB6\xE2\x96\xB6", 24);
    hint.setActive(false);
    skip.hint = &hint;
}

}  // namespace

void buildDriveAids(engine::Scene& scene, HoodScript& hud, engine::MiniMap& map) {
    SceneObject& aids = kit::canvas(scene, "DriveAids", 9);
    auto& guide = scene.create("Guidance").add<RouteGuide>();
    guide.map = &map;
    // Under the mini-map, centred on it, kept from the same point of the screen as the map.
    const Vec2 mapCentre(map.screenRect.x + 0.5f * map.screenRect.z, map.screenRect.y);
    const Vec2 from = map.anchor * Vec2(1280.f, 720.f);
    SceneObject& box = kit::group(scene, aids, "RouteDistance", mapCentre - from + Vec2(0.f, -24.f),
                                  Vec2(140.f, 40.f), map.anchor);
    kit::addImage(box, kPanel).raycastTarget = false;
    guide.distanceText = &kit::addText(box, "", 26);
    box.setActive(false);
    buildChevrons(scene, guide);
    buildDials(scene, aids);
    buildParkingGuide(scene, aids);
    buildSkip(scene, buildFarePopup(scene));
    scene.create("SteeringFeel").add<SteeringFeel>();
    if (SceneObject* controls = hud.controls.get()) {
        // A second group: the mission's hiding goes through the first.
        auto& hider = scene.create("PadControlsHider").add<PadControlsHider>();
        hider.group = &controls->add<engine::CanvasGroup>();
    }
    // The wheel control shows a wheel that turns with the finger.
    if (SceneObject* wheel = hud.object().find("Controls/SteeringWheel")) wheel->add<WheelPicture>();

    // The views: the C key, or the button beside the horn.
    if (engine::Camera* camera = hud.mainCamera.get()) {
        auto& modes = camera->object().add<CameraModes>();
        modes.chase = camera->object().get<engine::VehicleCamera>();
        kit::iconButton(scene, aids, "CameraButton", "VIEW", kit::cameraPicture(), Vec2(64.f, 45.f),
                        Vec2(-400.f, -50.f), Vec2(120.f, 90.f), Vec4(0.20f, 0.50f, 0.90f, 1.f),
                        kit::call(&modes, &CameraModes::Cycle), kit::kTopRight);
    }
}

}  // namespace scenes
