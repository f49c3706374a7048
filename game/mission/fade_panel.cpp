/*
 * Runs the timetable of a cut-scene panel and gives its subclasses helpers for reaching the HUD,
 * the bus and the current stop. Enabling starts the fade and the wait; then either the end of the
 * wait or hurry() calls steps(), not both. A subclass that switches on another panel leaves the
 * delayed call's id in handOverCall, so that handOverNow() can bring the call forward. The helpers
 * look their objects up afresh on each call and do nothing, or return null, when a link in the
 * chain is missing.
 */
#include "game/mission/fade_panel.h"

#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/tween/fade.h"
#include "engine/tween/tweener.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/effects/horizontal_rotation.h"
#include "game/mission/bus_camera_config.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"

void FadePanel::onEnable() {
    // Without its image the panel only loses its fades: the sequence still hands the bus back.
    if (auto* image = splashImage.get()) {
        // Each showing begins transparent, whatever alpha the last one left, so FadeInFun() has
        // something to fade.
        image->setRenderedAlpha(0.f);
        image->object().setActive(true);
    }
    stepsDone_ = false;
    FadeInFun();
    wait_ = startRoutine(FadeOut());
}

void FadePanel::FadeInFun() {
    if (auto* image = need(splashImage, "splashImage"))
        engine::crossFadeAlpha(*image, 1.f, timeforfadeIn, false);
}

engine::Routine FadePanel::FadeOut() {
    co_await engine::seconds(kWait);
    // Set before the steps run, so a hurry() arriving during them returns at once instead of
    // running them again.
    stepsDone_ = true;
    steps();
}

void FadePanel::hurry() {
    if (stepsDone_ || !isActiveAndEnabled()) return;
    // Without this the routine would resume after its wait and run the steps a second time.
    stopRoutine(wait_);
    stepsDone_ = true;
    steps();
}

bool FadePanel::handOverNow() {
    if (handOverCall == 0 || !engine().tweens().isRunning(handOverCall)) return false;
    // Cancelled before handing over, or the delayed call would still fire and swap the panels
    // again.
    engine().tweens().cancel(handOverCall);
    handOverCall = 0;
    handOver();
    return true;
}

void FadePanel::fadeOutImage() {
    if (auto* image = need(splashImage, "splashImage"))
        engine::crossFadeAlpha(*image, 0.f, timeforfadeOut, false);
}

HoodScript* FadePanel::hud() const { return need(HoodScript::instance, "HoodScript"); }
GameManager* FadePanel::manager() const { return need(GameManager::instance, "GameManager"); }
BusCameraConfig* FadePanel::rig() const { return need(BusCameraConfig::instance, "BusCameraConfig"); }

engine::SceneObject* FadePanel::parkingPoint() const {
    GameManager* m = manager();
    return m ? m->currentParkingPoint() : nullptr;
}

// The group is child 2 of the parking point and passengers are numbered by their order in it, so
// passenger 1 is the group's second child. A missing link anywhere gives nullptr, which callers
// must check.
engine::SceneObject* FadePanel::passenger(int i) const {
    engine::SceneObject* point = parkingPoint();
    engine::SceneObject* group = point ? need(point->child(2), "passenger group") : nullptr;
    return group ? need(group->child(static_cast<std::size_t>(i)), "passenger") : nullptr;
}

engine::Rigidbody* FadePanel::busBody() const {
    GameManager* m = manager();
    engine::SceneObject* bus = m ? need(m->Vehicle, "Vehicle") : nullptr;
    return bus ? need(bus->get<engine::Rigidbody>(), "rigid body of the bus") : nullptr;
}

engine::BoxCollider* FadePanel::busBox() const {
    GameManager* m = manager();
    engine::SceneObject* bus = m ? need(m->Vehicle, "Vehicle") : nullptr;
    return bus ? need(bus->get<engine::BoxCollider>(), "box collider of the bus") : nullptr;
}

// With the trigger flag cleared, the box blocks other bodies again instead of only reporting
// overlaps.
void FadePanel::makeBusSolid() const {
    if (auto* box = busBox()) box->setTrigger(false);
}

// Lifts all constraints on the body at once, whichever were set.
void FadePanel::releaseBus() const {
    if (auto* body = busBody()) body->setConstraints(engine::FreezeNone);
}

void FadePanel::showControls() const {
    HoodScript* h = hud();
    engine::SceneObject* controls = h ? need(h->controls, "controls") : nullptr;
    auto* group =
        controls ? need(controls->get<engine::CanvasGroup>(), "canvas group of the controls") : nullptr;
    if (!group) return;
    group->alpha = 1.f;
    // Alpha only makes the controls visible; they need this as well to receive pointer input.
    group->blocksRaycasts = true;
}

void FadePanel::setMainCamera(bool enabled) const {
    HoodScript* h = hud();
    if (auto* camera = h ? need(h->mainCamera, "mainCamera") : nullptr) camera->setEnabled(enabled);
}

void FadePanel::setSideCamera(bool on) const {
    BusCameraConfig* r = rig();
    if (auto* camera = r ? need(r->sideCamera, "sideCamera") : nullptr) camera->setActive(on);
}

void FadePanel::setDoorSwinging(bool swinging) const {
    BusCameraConfig* r = rig();
    engine::SceneObject* gate = r ? need(r->gate, "gate") : nullptr;
    auto* swing = gate ? need(gate->get<HorizontalRotation>(), "door swing") : nullptr;
    if (!swing) return;
    swing->setEnabled(swinging);
    // Stopping the swing alone would leave the door where it had got to, so closing it also sets
    // the rotation outright.
    if (!swinging) gate->transform().setLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
}

void FadePanel::backToDriving() const {
    setSideCamera(false);
    setMainCamera(true);
    setDoorSwinging(false);
}

// The panel is chosen by pointer to member, so callers name a HoodScript field and leave finding
// the HUD and checking for null to this method.
void FadePanel::setPanel(engine::Ref<engine::Image> HoodScript::*panel, bool on) const {
    HoodScript* h = hud();
    if (auto* image = h ? need(h->*panel, "fade panel") : nullptr) image->object().setActive(on);
}
