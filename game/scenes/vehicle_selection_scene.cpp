/*
 * Builds the garage screen: a 3D showroom with the buses on a turntable, and over it a canvas with
 * details, locks, buttons and dialogs. One CarChange component ties the two together: it is
 * created first, the builders then fill its lists and pointers, and the garage's buttons call its
 * members. Its lists of buses, detail panels, prices and lock markers run in parallel, with bus n
 * at index n - 1, so they must be filled in the same order and to the same length. The starting
 * index has to be set before the showroom and panels are built, since they read it to decide what
 * is visible.
 */
#include "game/scenes/vehicle_selection_scene.h"

#include <memory>
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/atmosphere.h"
#include "engine/render/camera.h"
#include "engine/render/edge_smoothing.h"
#include "engine/render/light.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/bus_catalog.h"
#include "game/effects/cash_text.h"
#include "game/effects/contact_shade.h"
#include "game/effects/object_rotation.h"
#include "game/menus/car_change.h"
#include "game/menus/price_tag.h"
#include "game/menus/vehicle_info.h"
#include "game/scenes/bus_model.h"
#include "game/scenes/cross_promo_widgets.h"
#include "game/scenes/garage_dialogs.h"
#include "game/scenes/icons.h"
#include "game/scenes/loading_panel.h"
#include "game/scenes/menu_parts.h"
#include "game/scenes/ui_kit.h"

namespace scenes {

using engine::Vec3;
using kit::Vec2;
using kit::Vec4;
namespace colour = kit::colour;

namespace {

// The braces fill the details by position, so the values must stay in the order that
// SetVehiclesDetails expects; two swapped ratings would still compile and show under the wrong
// caption.
VehicleInfo infoOf(const content::BusEntry& bus) {
    VehicleInfo info;
    info.SetVehiclesDetails({std::string(bus.name), bus.price, bus.stars, bus.handling, bus.control, bus.fuel,
                             bus.speed, bus.acceleration});
    return info;
}

// Reads garage.activeObjectIdx and appends to garage.carList, so the index must be set before the
// call and the function run once per garage.
void showroom(engine::Scene& scene, CarChange& garage) {
    auto& camera = scene.create("Camera");
    // The bus sits between the arrows, left of the details; the longest turns clear of them.
    const Vec3 eye(5.f, 4.6f, -23.5f), target(5.f, 1.0f, 0.f);
    camera.transform().setPosition(eye);
    // Eye and target share x = 5, so the camera looks straight down the z axis, tilted about 9
    // degrees downwards, and the turntable at x = 0 falls to one side of the picture's middle.
    camera.transform().setRotation(engine::lookRotation(glm::normalize(target - eye)));
    auto& cam = camera.add<engine::Camera>();
    cam.fieldOfView = 45.f;
    cam.clearColor = Vec4(0.07f, 0.11f, 0.20f, 1.f);

    // A studio: the floor fades into a backdrop lighter at the bottom, darker overhead, with the
    // key light high behind the camera's left shoulder.
    auto& air = scene.create("Atmosphere").add<engine::Atmosphere>();
    air.ambient = Vec3(0.50f, 0.54f, 0.62f);
    air.fogColor = Vec3(0.30f, 0.36f, 0.48f);
    // The eye is about 24.5 units from the turntable's centre, so fog that starts at 30 leaves the
    // bus clear and takes only what lies farther back.
    air.fogStart = 30.f;
    air.skyZenith = Vec3(0.05f, 0.08f, 0.17f);
    air.sunGlow = 0.f;

    auto& sun = scene.create("Sun");
    sun.transform().setEulerAngles(Vec3(48.f, 25.f, 0.f));
    auto& key = sun.add<engine::Light>();
    key.shadows = engine::LightShadows::Soft;
    key.intensity = 0.95f;

    auto& floor = scene.create("Floor");
    floor.transform().setLocalScale(Vec3(600.f, 1.f, 600.f));
    floor.add<engine::MeshRenderer>(engine::MeshKind::Plane, Vec4(0.24f, 0.27f, 0.34f, 1.f));

    // An empty parent that carries the rotation: the disc and the buses are its children and turn
    // together, while the ring and the floor stay still.
    auto& turntable = scene.create("Turntable");
    auto& disc = scene.create("Disc", &turntable);
    // Centre at 0.1 and height 0.2 put the upper face at 0.2, the height at which the buses are
    // placed below. Change the three together.
    disc.transform().setLocalPosition(Vec3(0.f, 0.1f, 0.f));
    disc.transform().setLocalScale(Vec3(15.f, 0.2f, 15.f));
    // Round enough to show no corners this close.
    const auto round = std::make_shared<const engine::Mesh>(engine::MeshFactory::cylinder(64));
    disc.add<engine::MeshRenderer>(engine::MeshKind::Custom, Vec4(0.40f, 0.43f, 0.50f, 1.f)).setMesh(round);
    // A lit ring round the foot of the turntable, as a showroom has.
    auto& ring = scene.create("Ring");
    ring.transform().setLocalPosition(Vec3(0.f, 0.04f, 0.f));
    // The ring is a full, flatter cylinder sharing the disc's mesh. Being 15.6 across against 15,
    // it shows as a band 0.3 wide around the disc, which hides the rest.
    ring.transform().setLocalScale(Vec3(15.6f, 0.08f, 15.6f));
    auto& glow = ring.add<engine::MeshRenderer>(engine::MeshKind::Custom, Vec4(0.45f, 0.75f, 1.f, 1.f));
    glow.setMesh(round);
    // Unlit keeps the glow's colour the same whatever the key light does, and something meant to
    // shine should not throw a shadow on the floor.
    glow.unlit = true;
    glow.castShadows = false;
    auto& spin = turntable.add<ObjectRotation>();
    spin.speed = 18.f;
    spin.y = true;

    // All the buses are built up front on the same spot, and only the one at the active index is
    // switched on, so changing bus is a matter of toggling objects. Bus numbers start at 1, list
    // indices at 0.
    for (int n = 1; n <= content::BusCatalog::kCount; ++n) {
        auto& bus = scene.create("Bus" + std::to_string(n), &turntable);
        busModel(scene, bus, n);
        const engine::Vec3 size = content::BusCatalog::bus(n).size;
        // The shade is sized by the bus's footprint, x by z; its height plays no part.
        addContactShade(scene, bus, size.x, size.z);
        // The bus fills the showroom's view, which costs little: its outline is kept free of
        // stair steps at every quality level.
        auto& smoothing = bus.add<engine::EdgeSmoothing>();
        smoothing.maxShareOfView = 0.4f;
        smoothing.atEveryLevel = true;
        bus.transform().setLocalPosition(Vec3(0.f, 0.2f, 0.f));
        bus.setActive(n - 1 == garage.activeObjectIdx);
        garage.carList.push_back(&bus);
    }
}

// One bus's detail panel: name, stars, stat bars and price.
engine::SceneObject& detailPanel(engine::Scene& scene, engine::SceneObject& parent, int number,
                                 const VehicleInfo& info) {
    // Every panel has the same place and size inside its parent, so they lie on top of each other
    // and only one may be active at a time.
    auto& panel = kit::panel(scene, parent, "Bus" + std::to_string(number), Vec2(0.f), Vec2(400.f, 400.f));
    kit::label(scene, panel, "Name", info.name, Vec2(0.f, 160.f), Vec2(370.f, 56.f), 36, colour::kText);
    std::string stars;
    // Adds five stars whatever the rating, filled ones first: a rating of 3 gives three filled and
    // two outlined. Ratings outside 0 to 5 simply end up all outlined or all filled.
    for (int i = 0; i < 5; ++i) stars += i < info.stars ? "\xE2\x98\x85" : "\xE2\x98\x86";
    kit::label(scene, panel, "Stars", stars, Vec2(0.f, 116.f), Vec2(370.f, 40.f), 34, colour::kGold);
    // What the bus does on the road; it burns no fuel, so the panel shows none.
    const std::pair<const char*, int> stats[] = {{"HANDLING", info.handling},
                                                 {"CONTROL", info.control},
                                                 {"SPEED", info.speed},
                                                 {"ACCELERATION", info.acceleration}};
    // The rows are 44 high and 46 apart, centred at 56, 10, -36 and -82. The last ends at -104,
    // clear of the price tag, whose top is at -128; a fifth row would run into it.
    float y = 56.f;
    for (const auto& [name, value] : stats) {
        auto& row = kit::group(scene, panel, name, Vec2(0.f, y), Vec2(370.f, 44.f));
        // The caption spans -185 to 15 in the row and the bar 25 to 175, so the two never meet.
        kit::label(scene, row, "Caption", name, Vec2(-85.f, 0.f), Vec2(200.f, 40.f), 20, colour::kTextSoft,
                   engine::TextAlign::MiddleLeft);
        kit::image(scene, row, "Track", Vec2(100.f, 0.f), Vec2(150.f, 16.f), Vec4(0.f, 0.f, 0.f, 0.4f));
        // The bar has the same rectangle as the track, and the fill shows a part of it. Ratings
        // count out of 10: a 7 fills 0.7 of the width.
        auto& bar = kit::image(scene, row, "Bar", Vec2(100.f, 0.f), Vec2(150.f, 16.f), colour::kGo);
        bar.type = engine::Image::Type::Filled;
        bar.setFillAmount(static_cast<float>(value) / 10.f);
        y -= 46.f;
    }
    kit::panel(scene, panel, "PriceTag", Vec2(0.f, -158.f), Vec2(300.f, 60.f), colour::kCardLight);
    // The tag component sits on the panel itself and is given the bus number, the price and the
    // label that shows it. A price of 0 reads FREE instead of an amount.
    auto& tag = panel.add<PriceTag>();
    tag.bus = number;
    tag.price = info.price;
    tag.caption =
        &kit::label(scene, panel, "Price", info.price == 0 ? std::string("FREE") : cashText(info.price),
                    Vec2(0.f, -158.f), Vec2(300.f, 56.f), 34, colour::kGold);
    return panel;
}

}  // namespace

void buildVehicleSelection(engine::Scene& scene) {
    auto& canvas = kit::canvas(scene, "Canvas");
    auto& screen = kit::fill(scene, canvas, "Garage");
    auto& garage = screen.add<CarChange>();
    // Must come before showroom() and the detail loop, which compare against it to choose the
    // visible bus and panel.
    garage.activeObjectIdx = 0;
    showroom(scene, garage);

    // Top bar: title, settings, cash and the free-cash offer.
    auto& topBar = kit::panel(scene, screen, "TopBar", Vec2(0.f, -50.f), Vec2(0.f, 100.f),
                              Vec4(0.04f, 0.07f, 0.14f, 0.85f), Vec2(0.5f, 1.f));
    // The panel came with a single anchor point and a width of 0. Spreading the anchors over both
    // upper corners turns that 0 into "as wide as the parent"; the height of 100, centred 50 below
    // the edge, stays.
    auto* bar = topBar.get<engine::RectTransform>();  // across the whole screen, however wide
    bar->anchorMin = Vec2(0.f, 1.f);
    bar->anchorMax = Vec2(1.f, 1.f);
    kit::label(scene, screen, "Title", "GARAGE", Vec2(0.f, -50.f), Vec2(400.f, 80.f), 52, colour::kGold,
               engine::TextAlign::MiddleCenter, Vec2(0.5f, 1.f));
    // kit::call holds a Ref to the garage, so a press after the component is gone does nothing.
    kit::button(scene, screen, "SettingsButton", "SETTINGS", Vec2(0.f), Vec2(220.f, 80.f), colour::kCalm,
                kit::call(&garage, &CarChange::OnSetting), kit::anchorAt(130.f, 670.f), 28);
    garage.totalCoin = &kit::cashPanel(scene, screen, kit::anchorAt(1120.f, 670.f));
    kit::freeCashButton(scene, screen, kit::call(&garage, &CarChange::OnFreeCash),
                        kit::anchorAt(1120.f, 577.f));

    // Detail panels, one per bus, on the right.
    auto& details =
        kit::group(scene, screen, "Details", Vec2(0.f), Vec2(400.f, 400.f), kit::anchorAt(1060.f, 322.f));
    // Panel and price go in together, keeping both lists in step with carList.
    for (int n = 1; n <= content::BusCatalog::kCount; ++n) {
        auto& panel = detailPanel(scene, details, n, infoOf(content::BusCatalog::bus(n)));
        panel.setActive(n - 1 == garage.activeObjectIdx);
        garage.car_details.push_back(&panel);
        garage.vehiclesPrices.push_back(content::BusCatalog::bus(n).price);
    }

    // Lock markers over the bus, with what it costs.
    auto& locks =
        kit::group(scene, screen, "Locks", Vec2(0.f), Vec2(360.f, 80.f), kit::anchorAt(450.f, 560.f));
    for (int n = 1; n <= content::BusCatalog::kCount; ++n) {
        auto& lock = kit::panel(scene, locks, "Bus" + std::to_string(n), Vec2(0.f), Vec2(360.f, 80.f),
                                Vec4(0.f, 0.f, 0.f, 0.7f));
        // The padlock ends at -105.5 and the caption's box starts at -100, so they stay apart.
        kit::picture(scene, lock, "Padlock", Vec2(-130.f, 0.f), Vec2(49.f, 56.f), kit::padlockPicture(),
                     colour::kGold);
        kit::label(scene, lock, "Caption", "LOCKED", Vec2(30.f, 0.f), Vec2(260.f, 60.f), 36, colour::kText);
        // Bus 1 starts without a marker; those from 2 up start switched on, whichever bus is
        // active.
        lock.setActive(n >= 2);
        garage.lockList.push_back(&lock);
    }

    // The buttons that slide in from off screen when the garage opens.
    auto& left =
        kit::button(scene, screen, "LeftButton", "\xE2\x97\x80", Vec2(-600.f, 0.f), Vec2(110.f, 110.f),
                    colour::kCalm, kit::call(&garage, &CarChange::LeftFun), kit::anchorAt(90.f, 330.f), 44);
    // The offset is where the button starts, not where its anchor is: 800 + 700 = 1500 lies beyond
    // the reference width of 1280, as 90 - 600 = -510 does on the left. The bottom row starts at
    // 65 - 300 = -235, below the screen.
    auto& right =
        kit::button(scene, screen, "RightButton", "\xE2\x96\xB6", Vec2(700.f, 0.f), Vec2(110.f, 110.f),
                    colour::kCalm, kit::call(&garage, &CarChange::RightFun), kit::anchorAt(800.f, 330.f), 44);
    auto& rate = kit::button(scene, screen, "RateButton", "RATE US", Vec2(0.f, -300.f), Vec2(190.f, 90.f),
                             colour::kCardLight, kit::call(&garage, &CarChange::OnRateUs),
                             kit::anchorAt(115.f, 65.f), 28);
    auto& privacy = kit::button(
        scene, screen, "PrivacyButton", "PRIVACY", Vec2(0.f, -300.f), Vec2(190.f, 90.f), colour::kCardLight,
        kit::call(&garage, &CarChange::OnPrivacyPolicy), kit::anchorAt(320.f, 65.f), 28);
    auto& more = kit::button(scene, screen, "MoreGamesButton", "MORE GAMES", Vec2(0.f, -300.f),
                             Vec2(210.f, 90.f), colour::kCardLight,
                             kit::call(&garage, &CarChange::OnMoreGame), kit::anchorAt(535.f, 65.f), 25);
    auto& next =
        kit::button(scene, screen, "NextButton", "NEXT \xE2\x96\xB6", Vec2(0.f, -300.f), Vec2(300.f, 104.f),
                    colour::kGo, kit::call(&garage, &CarChange::NextBtnFun), kit::anchorAt(1100.f, 65.f), 40);
    // Shares the anchor and size of NEXT but has no offset, so it already stands where NEXT's
    // anchor is. It starts hidden, as the two take up the same place.
    auto& buy = kit::button(scene, screen, "BuyButton", "BUY", Vec2(0.f), Vec2(300.f, 104.f), colour::kAction,
                            kit::call(&garage, &CarChange::UnlockBus), kit::anchorAt(1100.f, 65.f), 40);
    buy.object().setActive(false);
    // For the arrows the garage keeps both the Button and its object; for the others only the
    // object.
    garage.leftButton = &left;
    garage.rightButton = &right;
    garage.leftbtn = &left.object();
    garage.rightbtn = &right.object();
    garage.ratebtn = &rate.object();
    garage.privacyPolicybtn = &privacy.object();
    garage.moreGamebtn = &more.object();
    garage.playBtn = &next.object();
    garage.buybtn = &buy.object();

    // The cross-promotion: a promotion card above the left arrow, the more-apps button in the
    // bottom row's gap, and the page it opens above everything of the garage.
    auto& promo = kit::fill(scene, canvas, "CrossPromo");
    addSelfPromotion(promo, Vec2(-505.f, 147.f));
    addMoreApps(promo, Vec2(155.f, -295.f));

    // These are further children of the canvas, made after the garage screen and the promotion,
    // with the loading panel last. Keep that order, since it decides what covers what.
    buildSettingsPanel(scene, canvas, garage);
    buildGarageDialogs(scene, canvas, garage);
    garage.loadingtogameplay = &kit::loadingPanel(scene, canvas, "Loading");
}

}  // namespace scenes
