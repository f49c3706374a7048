/*
 * Ends boarding in one pass: steps() restores the bus, the controls and the driving camera, and
 * reveals the destination, child 1 of the parking point. It clears isPause last, after the
 * passenger clock has its value. DisablePassengers() follows a second later.
 */
#include "game/mission/fading1.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweener.h"
#include "engine/ui/text.h"
#include "game/mission/hood_script.h"

void Fading1::steps() {
    fadeOutImage();
    HoodScript* h = hud();
    if (h) {
        h->picDone = true;
        // Compares with the old passengerTime: if that is 100, a mytime of 130 gives 120, while a
        // mytime of 90 gives 90.
        h->passengerTime = h->mytime > h->passengerTime ? 120.f : h->mytime;
        if (auto* text = need(h->passengerDropTime, "passengerDropTime")) text->object().setActive(true);
    }
    makeBusSolid();
    if (engine::SceneObject* point = parkingPoint())
        if (auto* destination = need(point->child(1), "destination stop")) destination->setActive(true);
    releaseBus();
    showControls();
    backToDriving();
    setPanel(&HoodScript::passengerpicPanel2, false);
    engine::Ref<Fading1> self(this);
    engine().tweens().delayedCall(1.f, [self] {
        if (auto* s = self.get()) s->DisablePassengers();
    });
    if (h) h->isPause = false;
}

void Fading1::DisablePassengers() {
    if (engine::SceneObject* point = parkingPoint())
        if (auto* group = need(point->child(2), "passenger group")) group->setActive(false);
}
