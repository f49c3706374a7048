/*
 * Plays the first half of the drop-off, mirroring Fading. steps() sends the passengers back the
 * way they came, calls the cashier and swings the door, while isPause, set in FadeInFun(), holds
 * until FadingDrop2 clears it. The swap to the second picture is booked under handOverCall, so a
 * skip can make it early.
 */
#include "game/mission/fading_drop1.h"

#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweener.h"
#include "game/mission/hood_script.h"
#include "game/mission/passenger_walk.h"
#include "game/mission/ray_cast_controller_script.h"

void FadingDrop1::FadeInFun() {
    FadePanel::FadeInFun();
    if (HoodScript* h = hud()) h->isPause = true;
}

void FadingDrop1::steps() {
    // Fading1::DisablePassengers() hid this group after boarding, so it must be active again
    // before the walk back starts.
    if (engine::SceneObject* point = parkingPoint())
        if (auto* group = need(point->child(2), "passenger group")) group->setActive(true);
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* p = passenger(i);
        if (!p) continue;
        PassengerWalk::walkBack(*p);
        if (auto* animator = need(p->get<engine::Animator>(), "animator of the passenger"))
            animator->setBool("IsParked", true);
    }
    // Kept outside the loop: one call per drop-off, even when a passenger is missing.
    if (auto* cashier = need(RayCastControllerScript::instance, "RayCastControllerScript"))
        cashier->ActivitiesOnPassengerDrop();
    setSideCamera(true);
    setDoorSwinging(true);
    engine::Ref<FadingDrop1> self(this);
    handOverCall = engine()
                       .tweens()
                       .delayedCall(kSecondPanelDelay,
                                    [self] {
                                        if (auto* s = self.get()) s->EnableSecondFadePanel();
                                    })
                       .id();
    fadeOutImage();
}

void FadingDrop1::EnableSecondFadePanel() {
    setPanel(&HoodScript::passengerdropPanel1, false);
    setPanel(&HoodScript::passengerdropPanel2, true);
}
