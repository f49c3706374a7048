/*
 * Runs the bus's fall into the water as a state machine: Armed until the bus enters the trigger,
 * Offer while the countdown runs, Rewinding while TimeBody plays back, then Armed again. A
 * countdown that runs out leads to Drowned, a state with no way out here. The end of a rewind is
 * found by polling TimeBody::isRewinding in update(), and so is a rewind started elsewhere while
 * the offer is open.
 */
#include "game/mission/water_trap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/mission/hud_switches.h"
#include "game/mission/time_body.h"
#include "game/shell/keys.h"

namespace {
// `other` belongs to the spawned bus (not a passenger or anything else that falls in).
bool isBus(engine::Collider& other) {
    auto* manager = GameManager::instance.get();
    if (!manager) return false;
    auto* bus = manager->Vehicle.get();
    if (!bus) return false;
    auto& t = other.object().transform();
    // A collider on a child of the bus counts as well as one on its root.
    return &t == &bus->transform() || t.isChildOf(bus->transform());
}
}  // namespace

void WaterTrap::onTriggerEnter(engine::Collider& other) {
    // Several colliders of one bus may enter in turn; after the first the state is no longer
    // Armed, so the countdown is not restarted.
    if (state_ != State::Armed) return;
    if (isBus(other)) fall();
}

void WaterTrap::fall() {
    auto* hud = need(HoodScript::instance, "HoodScript");
    // Leaving before anything is changed keeps the trap Armed, so a later entry can try again.
    if (!hud) return;
    hud_switches::showControls(*this, *hud, false);
    hud_switches::enableChaseCamera(*this, *hud, false);
    hud_switches::armWater(*this, *hud, false);
    if (auto* offer = need(hud->savemeImage.get(), "HoodScript.savemeImage")) offer->setActive(true);
    showAnswers(true);
    elapsed_ = 0.f;
    state_ = State::Offer;
    // Draws the opening state at once, an empty ring and the full number of seconds, without
    // waiting for the next update.
    countdown();
}

// Rounding up makes the text reach 0 just when the time is used up: with 3 s offered, 0.4 s gone
// shows 3 and 2.1 s gone shows 1. The min and max absorb the overshoot of the last frame.
void WaterTrap::countdown() {
    if (auto* hud = HoodScript::instance.get())
        hud_switches::setOfferFill(*this, *hud, std::min(elapsed_ / offerTime, 1.f));
    if (auto* text = secondsText.get())
        text->setText(std::to_string(static_cast<int>(std::ceil(std::max(offerTime - elapsed_, 0.f)))));
}

// Without a TimeBody the offer stays open and its countdown runs on.
void WaterTrap::rewind() {
    auto* rewinder = need(TimeBody::instance, "TimeBody");
    if (!rewinder) return;
    rewinder->StartRewindGP();
    if (state_ == State::Offer) answered();
}

void WaterTrap::answered() {
    // The countdown stops where it stands and a second tap finds nothing.
    state_ = State::Rewinding;
    showAnswers(false);
}

void WaterTrap::showAnswers(bool shown) {
    for (auto& answer : answers)
        if (auto* button = answer.get()) button->setActive(shown);
}

void WaterTrap::update() {
    if (state_ == State::Armed || state_ == State::Drowned) return;
    auto* rewinder = TimeBody::instance.get();
    const bool rewinding = rewinder && rewinder->isRewinding;
    if (state_ == State::Offer) {
        // Tested before the pause, so a rewind closes the offer even while the HUD is held.
        if (rewinding) {  // key Z
            answered();
            return;
        }
        auto* hud = need(HoodScript::instance, "HoodScript");
        if (!hud || hud->isPause) return;  // a held HUD decides nothing
        elapsed_ += engine().time().deltaTime;
        countdown();
        if (elapsed_ >= offerTime) drowned();
        return;
    }
    // A missing TimeBody reads as not rewinding too, so the trap cannot hang in this state.
    if (!rewinding) rewound();
}

void WaterTrap::rewound() {
    // Set before the HUD is looked up, so the trap is ready for another fall even when there is no
    // HUD to restore.
    state_ = State::Armed;
    auto* hud = need(HoodScript::instance, "HoodScript");
    if (!hud) return;
    if (auto* offer = hud->savemeImage.get()) offer->setActive(false);
    // The bus takes up the old pose standing: the speed it had in the water would carry it
    // straight back in (or into the road).
    if (auto* manager = GameManager::instance.get())
        if (auto* bus = manager->Vehicle.get())
            if (auto* body = bus->get<engine::Rigidbody>()) {
                body->setVelocity(engine::Vec3(0.f));
                body->setAngularVelocity(engine::Vec3(0.f));
            }
    // A rewind cut short (key Z let go) leaves the controls where the fall put them.
    hud_switches::showControls(*this, *hud, true);
    hud_switches::enableChaseCamera(*this, *hud, true);
    hud_switches::armWater(*this, *hud, true);
}

void WaterTrap::drowned() {
    // Set first, so that update() returns early from now on and the mission is failed once.
    state_ = State::Drowned;
    auto* hud = need(HoodScript::instance, "HoodScript");
    if (!hud) return;
    if (auto* offer = hud->savemeImage.get()) offer->setActive(false);
    hud->fail(keys::kFellInWater);
}

WaterTrap& addWaterTrap(engine::SceneObject& water, engine::Button* rewindControl) {
    auto& trap = water.add<WaterTrap>();
    // The listener holds a Ref and checks it on each click, so a button that outlives the trap
    // does nothing.
    if (rewindControl)
        rewindControl->addListener([ref = engine::Ref<WaterTrap>(&trap)] {
            if (auto* self = ref.get()) self->rewind();
        });
    return trap;
}
