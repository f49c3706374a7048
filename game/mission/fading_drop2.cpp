#include "game/mission/fading_drop2.h"

#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/tween/tweener.h"
#include "game/mission/bus_camera_config.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/mission/passenger_walk.h"

void FadingDrop2::steps() {
    makeBusSolid();
    engine::SceneObject* point = parkingPoint();
    if (point) point->setActive(false);
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* p = passenger(i);
        if (!p) continue;
        PassengerWalk::stop(*p);
        if (auto* animator = need(p->get<engine::Animator>(), "animator of the passenger"))
            animator->setBool("IsParked", false);
        // Disabled when they started walking at boarding; waiting passengers must be solid
        // again for a later visit of this stop.
        if (auto* box = p->get<engine::BoxCollider>()) box->setEnabled(true);
    }
    if (BusCameraConfig* r = rig())
        if (auto* paths = need(r->splinesHolder, "splinesHolder")) paths->setActive(false);
    if (GameManager* m = manager()) {
        m->ResetPassengersPositions();
        m->RandomParkingFunction();
    }
    releaseBus();
    showControls();
    backToDriving();
    engine::Ref<FadingDrop2> self(this);
    engine().tweens().delayedCall(2.f, [self] {
        if (auto* s = self.get()) s->EnableSecondFadePanel();
    });
    fadeOutImage();
    if (HoodScript* h = hud()) h->isPause = false;
    // Nothing else switches this panel off; without it the next alighting would never start.
    setPanel(&HoodScript::passengerdropPanel2, false);
}

void FadingDrop2::EnableSecondFadePanel() {
    if (GameManager* m = manager()) m->MakeFadingLoadingsActive();
}
