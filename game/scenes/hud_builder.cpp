#include "game/scenes/hud_builder.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/vehicle/driving_button.h"
#include "engine/vehicle/driving_controls.h"
#include "engine/vehicle/on_screen_controls.h"
#include "engine/vehicle/steering_wheel_control.h"
#include "game/effects/bubble_effect.h"
#include "game/effects/camera_shaker_on_gas.h"
#include "game/effects/follow_fade.h"
#include "game/effects/sound_caption.h"
#include "game/mission/fading.h"
#include "game/mission/fading1.h"
#include "game/mission/fading_drop1.h"
#include "game/mission/fading_drop2.h"
#include "game/mission/hood_script.h"
#include "game/scenes/bus_badge.h"
#include "game/scenes/icons.h"
#include "game/scenes/loading_panel.h"
#include "game/scenes/ui_kit.h"
#include "game/shell/keys.h"

namespace scenes {

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec4;

constexpr Vec4 kPanel{0.08f, 0.10f, 0.14f, 0.82f};
constexpr Vec4 kYellow{1.f, 0.80f, 0.12f, 1.f};
constexpr const char* kBoarding = "PASSENGERS BOARDING";
constexpr const char* kAlighting = "PASSENGERS GETTING OFF";
// Go and stop colours: green and red, or for players who tell those apart poorly, blue and
// orange (the pair colour-blind players of every common kind still see as different).
struct HudColours {
    Vec4 go, stop, warning;
};
HudColours hudColours(int palette) {
    if (palette == 1) return {{0.0f, 0.45f, 0.70f, 1.f}, {0.90f, 0.50f, 0.0f, 1.f}, {1.f, 0.62f, 0.f, 1.f}};
    return {{0.22f, 0.72f, 0.34f, 1.f}, {0.86f, 0.22f, 0.18f, 1.f}, {1.f, 0.f, 0.f, 1.f}};
}
constexpr Vec4 kBlue{0.20f, 0.50f, 0.90f, 1.f};
constexpr Vec4 kGrey{0.35f, 0.38f, 0.42f, 0.9f};
constexpr Vec4 kInk{0.10f, 0.11f, 0.16f, 1.f};  // text on the yellow banner, where white would wash out
const Vec2 kOffLeft{-2000.f, 0.f};              // where the sliding banners wait

// A banner that slides in to the centre and out to the left; it waits off screen.
SceneObject& banner(engine::Scene& scene, SceneObject& parent, const char* name, const char* title,
                    const Vec4& colour, float y, const Vec4& textColour = Vec4(1.f)) {
    SceneObject& b = kit::group(scene, parent, name, kOffLeft, {620.f, 130.f});
    b.transform().setLocalPosition({kOffLeft.x, y, 0.f});
    kit::addImage(b, colour);
    kit::addText(kit::fill(scene, b, "Title"), title, 52, textColour);
    return b;
}

// A dialog panel in the middle of the screen with a title; hidden until asked for.
SceneObject& dialog(engine::Scene& scene, SceneObject& parent, const char* name, const char* title,
                    const Vec2& size) {
    SceneObject& shade = kit::fill(scene, parent, name);
    kit::addImage(shade, Vec4(0.f, 0.f, 0.f, 0.55f), "white");
    SceneObject& box = kit::group(scene, shade, "Box", {0.f, 0.f}, size);
    kit::addImage(box, kPanel);
    kit::addText(kit::group(scene, box, "Title", {0.f, -60.f}, {size.x - 40.f, 80.f}, kit::kTop), title, 44);
    shade.setActive(false);
    return shade;
}

// A black panel that the cut-scenes fade over the view, and a bus with a caption on it saying
// what is going on for the seconds it stays (it fades with the panel).
template <class Panel>
engine::Image& fadePanel(engine::Scene& scene, SceneObject& parent, const char* name, const char* caption) {
    SceneObject& o = kit::fill(scene, parent, name);
    engine::Image& img = kit::addImage(o, Vec4(0.f, 0.f, 0.f, 1.f), "white");
    auto& panel = o.add<Panel>();
    panel.splashImage = &img;
    panel.timeforfadeIn = 0.5f;
    panel.timeforfadeOut = 0.8f;
    SceneObject& card = kit::group(scene, o, "Caption", Vec2(0.f), Vec2(900.f, 260.f));
    kit::busBadge(scene, card, "Bus", Vec2(0.f, 50.f), 1.2f);
    kit::label(scene, card, "Text", caption, Vec2(0.f, -70.f), Vec2(900.f, 70.f), 44, kYellow);
    card.add<FollowFade>().source = &img;
    o.setActive(false);
    return img;
}

void buildControls(engine::Scene& scene, SceneObject& hud, HoodScript& h, const HudColours& c) {
    SceneObject& controls = kit::fill(scene, hud, "Controls");
    controls.add<engine::CanvasGroup>();
    auto& pad = controls.add<engine::OnScreenControls>();
    using Role = engine::DrivingButton::Role;
    auto pedal = [&](const char* name, const char* label, const Vec2& at, const Vec4& colour, Role role) {
        engine::Button& b = kit::pictureButton(scene, controls, name, label, kit::pedalPicture(), at,
                                               {150.f, 150.f}, colour, kit::kBottomRight);
        return &b.object().add<engine::DrivingButton>(role);
    };
    auto arrow = [&](const char* name, bool right, const Vec2& at, Role role) {
        engine::Button& b = kit::iconButton(scene, controls, name, "", kit::arrowPicture(right), {90.f, 90.f},
                                            at, {150.f, 150.f}, kGrey, {}, kit::kBottomLeft);
        return &b.object().add<engine::DrivingButton>(role);
    };
    pad.gas = pedal("Gas", "GAS", {-110.f, 130.f}, c.go, Role::Gas);
    pad.gas->object().add<CameraShakerOnGas>();  // the first press of the drive shakes the camera
    pad.brake = pedal("Brake", "BRAKE", {-280.f, 100.f}, c.stop, Role::Brake);
    pad.left = arrow("Left", false, {110.f, 110.f}, Role::Left);
    pad.right = arrow("Right", true, {280.f, 110.f}, Role::Right);
    SceneObject& wheel =
        kit::group(scene, controls, "SteeringWheel", {190.f, 170.f}, {260.f, 260.f}, kit::kBottomLeft);
    kit::addImage(wheel, Vec4(0.15f, 0.16f, 0.18f, 0.85f), "circle");
    pad.wheel = &wheel.add<engine::SteeringWheelControl>();
    // Buttons or the wheel, as the player chose; tilt steers with neither.
    const bool wheelChosen = engine::DrivingControls::type() == engine::ControlType::SteeringWheel;
    const bool buttonsChosen = engine::DrivingControls::type() == engine::ControlType::TouchButtons;
    wheel.setActive(wheelChosen);
    pad.left->object().setActive(buttonsChosen);
    pad.right->object().setActive(buttonsChosen);
    h.controls = &controls;
}

}  // namespace

HoodScript& buildHud(engine::Scene& scene, engine::Camera* mainCamera, SceneObject* water,
                     const std::vector<int>& missionTimes) {
    SceneObject& hud = kit::canvas(scene, "HUD", 10);
    auto& h = hud.add<HoodScript>();
    const HudColours c = hudColours(scene.engine().store().get(keys::HudPalette));
    h.warningColour = c.warning;
    h.mainCamera = mainCamera;
    h.water = water;
    h.missionTimes = missionTimes;
    h.buttonclick = "click";
    h.dollarEffect = "dollar";
    h.hornEffect = "horn";
    // The one-shot effects sit on their own object, which the sound setting switches.
    h.source = &scene.create("Sounds", &hud).add<engine::AudioSource>("click", false, false);
    SceneObject& warning = scene.create("TimeWarning", &hud);
    h.timeWarning = &warning.add<engine::AudioSource>("warning", true, true);
    warning.setActive(false);

    buildControls(scene, hud, h, c);

    // Top bar: earnings on the left, the level clock in the middle, horn and pause on the right.
    SceneObject& top = kit::group(scene, hud, "TopBar", {0.f, -50.f}, {1280.f, 100.f}, kit::kTop);
    // Across the whole screen, so that its corners are the screen's on any shape.
    if (auto* bar = top.get<engine::RectTransform>()) {
        bar->anchorMin = {0.f, 1.f};
        bar->anchorMax = {1.f, 1.f};
        bar->size = {0.f, 100.f};
    }
    SceneObject& earnBox = kit::group(scene, top, "EarningBox", {150.f, -50.f}, {260.f, 70.f}, kit::kTopLeft);
    kit::addImage(earnBox, kPanel);
    h.passengerEarning = &kit::addText(kit::fill(scene, earnBox, "Earning"), "0xp", 36, kYellow);
    SceneObject& clockBox = kit::group(scene, top, "ClockBox", {0.f, -50.f}, {220.f, 74.f}, kit::kTop);
    kit::addImage(clockBox, kPanel);
    SceneObject& clock = kit::fill(scene, clockBox, "Time");
    h.timeText = &kit::addText(clock, " 0:00", 44);
    clock.add<bubbleEffect>().setEnabled(false);
    // Beside the box, not in it: a long clock text must not run under it.
    // On a backing of its own, so it reads against a pale sky too.
    auto warningSign = [&](SceneObject& beside, float x) -> SceneObject& {
        SceneObject& icon = kit::group(scene, beside, "Warning", {x, 0.f}, {50.f, 56.f});
        kit::addImage(icon, kPanel).raycastTarget = false;
        kit::addText(icon, "\xE2\x9A\xA0", 34, c.warning);  // a warning sign
        icon.setActive(false);
        return icon;
    };
    h.clockWarningIcon = &warningSign(clockBox, -140.f);
    SceneObject& drop = kit::group(scene, hud, "PassengerTime", {0.f, -140.f}, {360.f, 56.f}, kit::kTop);
    // White on sky or pale walls is hard to read: the clock gets the same backing as the top bar.
    kit::addImage(drop, kPanel).raycastTarget = false;
    h.passengerDropTime = &kit::addText(drop, "120 sec to Drop", 34);
    h.passengerWarningIcon = &warningSign(drop, -210.f);
    drop.add<bubbleEffect>().setEnabled(false);
    drop.setActive(false);
    kit::iconButton(
        scene, top, "HornButton", "HORN", kit::hornPicture(), {64.f, 45.f}, {-250.f, -50.f}, {120.f, 90.f},
        kBlue, [&h] { h.HornFun(); }, kit::kTopRight);
    kit::button(
        scene, top, "PauseButton", "II", {-80.f, -50.f}, {90.f, 90.f}, kGrey, [&h] { h.pauseFunction(); },
        kit::kTopRight, kit::kFitFont);

    // The parking gauge: a ring that fills while the bus stands lined up on a bay.
    SceneObject& gauge = kit::group(scene, hud, "ParkingGauge", {0.f, 120.f}, {150.f, 150.f});
    auto& ring = kit::addImage(gauge, c.go, "circle");
    ring.type = engine::Image::Type::Filled;
    ring.fillMethod = engine::Image::FillMethod::Radial;
    ring.setFillAmount(0.f);
    kit::addText(kit::fill(scene, gauge, "Label"), "PARK", 34);
    h.parkingImage = &ring;
    gauge.setActive(false);

    // Subtitles of the sounds, above the driving controls.
    SceneObject& captions = kit::group(scene, hud, "Captions", {0.f, 250.f}, {620.f, 54.f}, kit::kBottom);
    SceneObject& captionBox = kit::fill(scene, captions, "Box");
    kit::addImage(captionBox, kPanel).raycastTarget = false;
    auto& caption = captions.add<SoundCaption>();
    caption.text = &kit::addText(captionBox, "", 28);
    caption.box = &captionBox;
    captionBox.setActive(false);
    h.captions = &caption;

    SceneObject& dollar = kit::group(scene, hud, "DollarSign", {0.f, -1000.f}, {140.f, 140.f});
    kit::addImage(dollar, kYellow, "circle");
    kit::addText(kit::fill(scene, dollar, "Label"), "$", 96, Vec4(0.1f, 0.35f, 0.1f, 1.f));
    h.dollarSign = &dollar;

    h.goodJob = &banner(scene, hud, "GoodJob", "Good Job!", c.go, 40.f);
    h.gameComplete = &banner(scene, hud, "LevelComplete", "Level Complete!", kYellow, 40.f, kInk);
    h.passengermissed = &banner(scene, hud, "PassengerMissed", "Passenger Missed", c.stop, 40.f);
    h.passengerlost = &banner(scene, hud, "PassengerLost", "Passenger Lost!", c.stop, 40.f);
    SceneObject& failed = kit::group(scene, hud, "GameFailed", kOffLeft, {900.f, 140.f});
    kit::addImage(failed, kPanel).raycastTarget = false;  // red on red walls would vanish
    kit::addText(failed, "Mission Failed", 64, Vec4(1.f, 0.25f, 0.2f, 1.f));
    h.gameFailed = &failed;

    // Continue offer after a missed passenger.
    SceneObject& timeUp = dialog(scene, hud, "TimeUpPanel", "Passenger's time is up", {640.f, 360.f});
    SceneObject& timeUpBox = *timeUp.child(0);
    kit::addText(kit::group(scene, timeUpBox, "Offer", {0.f, 20.f}, {600.f, 60.f}),
                 "Watch a video for 120 more seconds?", 26);
    kit::button(
        scene, timeUpBox, "WatchVideo", "WATCH", {-130.f, 70.f}, {220.f, 90.f}, c.go,
        [&h] { h.OnWatchVideo(); }, kit::kBottom, kit::kFitFont);
    kit::button(
        scene, timeUpBox, "NotNow", "NOT NOW", {130.f, 70.f}, {220.f, 90.f}, c.stop,
        [&h] { h.WatchNotNow(); }, kit::kBottom, kit::kFitFont);
    h.TimeUpPanel = &timeUp;

    // Rewind offer after a fall into the water: a countdown ring and two ways to rewind.
    SceneObject& saveMe = dialog(scene, hud, "SaveMe", "Rewind time?", {560.f, 380.f});
    SceneObject& saveBox = *saveMe.child(0);
    SceneObject& countdown = kit::group(scene, saveBox, "Countdown", {-50.f, 10.f}, {120.f, 120.f});
    auto& count = kit::addImage(countdown, kYellow, "circle");
    count.type = engine::Image::Type::Filled;
    count.fillMethod = engine::Image::FillMethod::Radial;
    // The seconds left, beside the ring.
    kit::addText(kit::group(scene, countdown, "Seconds", {115.f, 0.f}, {90.f, 90.f}), "3", 64, kYellow);
    h.rewindButton = &kit::button(scene, saveBox, "RewindButton", "REWIND", {-120.f, 70.f}, {200.f, 90.f},
                                  kBlue, {}, kit::kBottom, kit::kFitFont);
    kit::button(
        scene, saveBox, "VideoButton", "VIDEO", {120.f, 70.f}, {200.f, 90.f}, c.go, [&h] { h.StartRewind(); },
        kit::kBottom, kit::kFitFont);
    h.savemeImage = &saveMe;

    SceneObject& noVideo = kit::group(scene, hud, "NoVideo", {0.f, -200.f}, {560.f, 80.f});
    kit::addImage(noVideo, kPanel);
    kit::addText(kit::fill(scene, noVideo, "Label"), "Sorry! No Video Available...", 30);
    noVideo.setActive(false);
    h.noVideo = &noVideo;

    SceneObject& pause = dialog(scene, hud, "PauseMenu", "Paused", {520.f, 440.f});
    SceneObject& pauseBox = *pause.child(0);
    kit::button(
        scene, pauseBox, "Resume", "RESUME", {0.f, 40.f}, {300.f, 90.f}, c.go, [&h] { h.ResumeFun(); },
        kit::kCentre, kit::kFitFont);
    kit::button(
        scene, pauseBox, "Restart", "RESTART", {0.f, -60.f}, {300.f, 90.f}, kBlue, [&h] { h.RestartFun(); },
        kit::kCentre, kit::kFitFont);
    kit::button(
        scene, pauseBox, "Menu", "LEVELS", {0.f, -160.f}, {300.f, 90.f}, kGrey, [&h] { h.MenuFun(); },
        kit::kCentre, kit::kFitFont);
    h.pauseMenu = &pause;

    SceneObject& exit = dialog(scene, hud, "ExitPanel", "Leave this mission?", {560.f, 300.f});
    SceneObject& exitBox = *exit.child(0);
    kit::button(
        scene, exitBox, "Yes", "YES", {-120.f, 70.f}, {200.f, 90.f}, c.stop, [&h] { h.Yes(); }, kit::kBottom,
        kit::kFitFont);
    kit::button(
        scene, exitBox, "No", "NO", {120.f, 70.f}, {200.f, 90.f}, c.go, [&h] { h.No(); }, kit::kBottom,
        kit::kFitFont);
    h.exitpanel = &exit;

    h.passengerpicPanel1 = &fadePanel<Fading>(scene, hud, "PassengerPicPanel1", kBoarding);
    h.passengerpicPanel2 = &fadePanel<Fading1>(scene, hud, "PassengerPicPanel2", kBoarding);
    h.passengerdropPanel1 = &fadePanel<FadingDrop1>(scene, hud, "PassengerDropPanel1", kAlighting);
    h.passengerdropPanel2 = &fadePanel<FadingDrop2>(scene, hud, "PassengerDropPanel2", kAlighting);

    // The same loading panels as every other screen's: pictures, dots, a drawn bar, the percentage.
    h.loadingtoGP = &kit::loadingPanel(scene, hud, "LoadingToGamePlay");
    h.loadingtoVS = &kit::loadingPanel(scene, hud, "LoadingToLevels");
    return h;
}

}  // namespace scenes
