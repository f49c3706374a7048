/*
 * Plays the first half of boarding, with the view on the side camera while the passengers walk and
 * the door swings. FadeInFun() sets the HUD's isPause, which stays set until Fading1::steps()
 * clears it. steps() arranges the scene and books EnableSecondFadePanel(), which handOver() also
 * calls on a skip; the id in handOverCall lets the skip cancel the booked call.
 */
#include "game/mission/fading.h"

#include "engine/core/animator.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/store/store.h"
#include "engine/tween/tweener.h"
#include "game/mission/bus_camera_config.h"
#include "game/mission/hood_script.h"
#include "game/mission/passenger_walk.h"
#include "game/shell/keys.h"

float Fading::secondPanelDelay(int vehicle) {
    return vehicle == 1 || vehicle == 5 || vehicle == 6 ? 8.f : 12.f;
}

void Fading::FadeInFun() {
    FadePanel::FadeInFun();
    if (HoodScript* h = hud()) h->isPause = true;
}

void Fading::steps() {
    setMainCamera(false);
    BusCameraConfig* r = rig();
    engine::SceneObject* paths = r ? need(r->splinesHolder, "splinesHolder") : nullptr;
    if (paths) paths->setActive(true);
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* p = passenger(i);
        // A missing passenger is passed over so that the others still board.
        if (!p) continue;
        // The box stays off from here until FadingDrop2::steps() enables it again after the
        // drop-off.
        if (auto* box = p->get<engine::BoxCollider>()) box->setEnabled(false);
        if (auto* path = paths ? need(paths->child(static_cast<std::size_t>(i)), "walking path") : nullptr)
            PassengerWalk::start(*p, *path);
        if (auto* animator = need(p->get<engine::Animator>(), "animator of the passenger"))
            animator->setBool("IsParked", true);
    }
    setSideCamera(true);
    setDoorSwinging(true);
    // The callback goes through a Ref because the panel may be gone by the time the 8 or 12 s have
    // passed.
    engine::Ref<Fading> self(this);
    handOverCall = engine()
                       .tweens()
                       .delayedCall(secondPanelDelay(engine().store().get(keys::Vehicle)),
                                    [self] {
                                        if (auto* s = self.get()) s->EnableSecondFadePanel();
                                    })
                       .id();
    fadeOutImage();
}

void Fading::EnableSecondFadePanel() {
    setPanel(&HoodScript::passengerpicPanel1, false);
    setPanel(&HoodScript::passengerpicPanel2, true);
}
