/*
 * Turns one downward ray a frame into the course of a mission. Over a bay, with the bus lined up
 * and nearly still, update() raises the gauge; a full gauge hands over to stopAtPickup or
 * stopAtDestination, which hides the controls, opens the HUD's panel for that stop and freezes the
 * bus. After a drop, ActivitiesOnPassengerDrop banks the fare and compares the earnings with the
 * level's target. From there delayed calls run either the good-job banner or the level's end,
 * which finishes by setting endPosition on the HUD.
 */
#include "game/mission/ray_cast_controller_script.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/store/store.h"
#include "engine/tween/slide.h"
#include "engine/tween/tweener.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/effects/bubble_effect.h"
#include "game/mission/game_manager.h"
#include "game/mission/hood_script.h"
#include "game/shell/cash.h"
#include "game/shell/keys.h"

// Each band includes its lower end and excludes its upper one: 60 pays 250, 59.9 pays 200 and 20
// pays 150. Anything outside the bands falls to 100, so 19 and 80 pay the same.
int RayCastControllerScript::fareFor(float t) {
    if (t >= 60.f && t < 80.f) return 250;
    if (t >= 40.f && t < 60.f) return 200;
    if (t >= 20.f && t < 40.f) return 150;
    return 100;
}

void RayCastControllerScript::awake() { becomeInstance(); }

void RayCastControllerScript::start() {
    gameManagerObj = object().scene().findBehaviour<GameManager>();
    hoodObj = object().scene().findBehaviour<HoodScript>();
}

void RayCastControllerScript::update() {
    if (!engine().services().physics) return;
    engine::RaycastHit hit;
    const engine::Vec3 origin = transform().position();
    // A ray that hits nothing leaves the gauge as it stands; it takes a hit on something other
    // than a bay to empty it.
    if (!engine().physics().raycast(origin, engine::Vec3(0.f, -1.f, 0.f), hit)) return;
    engine::Collider& bay = *hit.collider;
    if (bay.object().compareTag("StartPoint")) {
        if (fillOver(bay)) stopAtPickup(bay);
    } else if (bay.object().compareTag("EndPoint")) {
        if (fillOver(bay)) stopAtDestination(bay);
    } else {
        emptyGauge();
    }
}

float RayCastControllerScript::angleBetween(const engine::Vec3& a, const engine::Vec3& b) {
    // Measured in double and kept to a ten-thousandth of a degree, so that a bus turned by
    // exactly 5 degrees reads 5 and not 4.99999 through float rounding.
    const double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
    // The cross product's length and the dot product scale alike, so atan2 needs no unit vectors,
    // and it stays accurate at small angles where acos loses digits. For (0,0,1) and (1,0,0) the
    // two are 1 and 0, which gives 90 degrees.
    const double cx = ay * bz - az * by, cy = az * bx - ax * bz, cz = ax * by - ay * bx;
    const double degrees = std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), ax * bx + ay * by + az * bz) *
                           (180.0 / 3.14159265358979323846);
    return static_cast<float>(std::round(degrees * 1e4) / 1e4);
}

bool RayCastControllerScript::fillOver(engine::Collider& bay) {
    angle = angleBetween(bay.transform().forward(), transform().forward());
    // Heading counts, not just alignment: a bus facing the bay backwards reads 180 and is refused.
    // Exactly 5 degrees is refused too, while exactly 5 km/h passes. A refused frame keeps the
    // fill, so the gauge goes on from there once the bus is straight and slow again.
    if (angle >= kMaxAngle || busSpeed() > kMaxParkingSpeed) return false;
    HoodScript* hud = need(hoodObj, "HoodScript");
    engine::Image* gauge = hud ? need(hud->parkingImage, "parkingImage") : nullptr;
    if (!gauge) return false;
    gauge->object().setActive(true);
    // The fill counts frames, not seconds. From empty, 33 frames give about 0.99 and the 34th goes
    // past 1, so the equality test below relies on setFillAmount holding the value at 1.
    gauge->setFillAmount(gauge->fillAmount() + kFillPerFrame);
    return gauge->fillAmount() == 1.f;
}

void RayCastControllerScript::emptyGauge() {
    // This runs on each frame whose ray lands off a bay, so a missing HUD is passed over with
    // get() and not reported.
    HoodScript* hud = hoodObj.get();
    if (!hud) return;
    if (auto* gauge = need(hud->parkingImage, "parkingImage")) {
        gauge->object().setActive(false);
        gauge->setFillAmount(0.f);
    }
}

void RayCastControllerScript::hideControls() {
    HoodScript* hud = need(hoodObj, "HoodScript");
    auto* controls = hud ? need(hud->controls, "controls") : nullptr;
    auto* group =
        controls ? need(controls->get<engine::CanvasGroup>(), "canvas group of the controls") : nullptr;
    if (!group) return;
    group->alpha = 0.f;
    group->blocksRaycasts = false;
}

engine::Rigidbody* RayCastControllerScript::busBody() {
    return need(object().getInParent<engine::Rigidbody>(), "rigid body of the bus");
}

// Vertical speed is left out, so a bus bobbing up and down does not count as rolling. The 0
// returned without a body passes the speed limit in fillOver.
float RayCastControllerScript::busSpeed() {
    auto* body = object().getInParent<engine::Rigidbody>();
    if (!body) return 0.f;
    const engine::Vec3 v = body->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
}

void RayCastControllerScript::freezeBus() {
    if (auto* body = busBody()) body->setConstraints(engine::FreezeAll);
}

void RayCastControllerScript::stopAtPickup(engine::Collider& bay) {
    HoodScript* hud = need(hoodObj, "HoodScript");
    if (!hud) return;
    if (auto* gauge = need(hud->parkingImage, "parkingImage")) gauge->object().setActive(false);
    if (auto* panel = need(hud->passengerpicPanel1, "passengerpicPanel1")) panel->object().setActive(true);
    hideControls();
    // Switching off the bay's parent takes the bay out of the ray's way, so the same stop is not
    // made twice. When the ray next lands on something else, emptyGauge resets the fill, which is
    // merely hidden above.
    if (auto* parent = bay.transform().parent()) parent->object().setActive(false);
    freezeBus();
}

void RayCastControllerScript::stopAtDestination(engine::Collider& bay) {
    HoodScript* hud = need(hoodObj, "HoodScript");
    if (!hud) return;
    if (auto* gauge = need(hud->parkingImage, "parkingImage")) gauge->object().setActive(false);
    // As a trigger the box no longer blocks other bodies. LeaveForDestination reverses both this
    // and the freeze below.
    if (auto* parent = transform().parent())
        if (auto* box = need(parent->object().get<engine::BoxCollider>(), "box collider of the bus"))
            box->setTrigger(true);
    hud->picDone = false;
    hideControls();
    if (auto* panel = need(hud->passengerdropPanel1, "passengerdropPanel1")) panel->object().setActive(true);
    // With mytime 50 and passengerTime 70 the clock becomes 50; with mytime 90 and passengerTime
    // 70 it becomes 120. The fare is later worked out from this field.
    hud->passengerTime = hud->mytime > hud->passengerTime ? 120.f : hud->mytime;
    if (auto* text = need(hud->passengerDropTime, "passengerDropTime")) {
        if (auto* pulse = text->object().get<bubbleEffect>()) pulse->setEnabled(false);
        text->colour = engine::Vec4(1.f);
        text->setText("00:00 sec");
    }
    if (auto* parent = bay.transform().parent()) parent->object().setActive(false);
    freezeBus();
    hud->ResetPassengerTimeText();
}

void RayCastControllerScript::ActivitiesOnPassengerDrop() {
    HoodScript* hud = need(hoodObj, "HoodScript");
    GameManager* manager = need(gameManagerObj, "GameManager");
    if (!hud || !manager) return;
    auto& store = engine().store();
    // The fare is banked before the target is compared, so the drop that reaches the target also
    // ends the level. It stays banked when the level check below fails, and then neither banner
    // nor level end follows.
    addCash(store, keys::Earning, fareFor(hud->passengerTime));

    const int level = store.get(keys::Level);
    if (level < 1 || level > static_cast<int>(manager->missionAchivement.size())) {
        reportMissing("earnings target of level " + std::to_string(level));
        return;
    }
    // The delayed calls hold a Ref instead of a bare this, because the script may be gone when
    // they fire; each tests it before use.
    engine::Ref<RayCastControllerScript> self(this);
    auto& tweens = engine().tweens();
    // Levels count from 1 and targets from 0, so level 3 reads entry 2. Earnings equal to the
    // target already complete the level.
    if (store.get(keys::Earning) < manager->missionAchivement[static_cast<std::size_t>(level - 1)]) {
        hud->DollarFun();
        tweens.delayedCall(3.f, [self] {
            if (auto* s = self.get()) s->GoodJobFun();
        });
        if (auto* sign = need(hud->dollarSign, "dollarSign")) {
            // The sign drops in with a bounce, then falls out of view (game time).
            engine::TweenArgs in;
            in.y = 0.f;
            in.easeType = engine::Ease::InOutBounce;
            tweens.moveTo(*sign, in);
            engine::TweenArgs out;
            out.y = -1000.f;
            out.time = 1.f;
            // A wait of 2 s and a fall of 1 s end at 3 s, just as GoodJobFun brings in its banner.
            out.delay = 2.f;
            out.easeType = engine::Ease::Linear;
            tweens.moveTo(*sign, out);
        }
    } else {
        if (auto* banner = need(hud->gameComplete, "gameComplete")) engine::slideIn(tweens, *banner);
        // These 1.5 s and the 2 s in WaitForLevelComplete put endPosition about 3.5 s after the
        // fare.
        tweens.delayedCall(1.5f, [self] {
            if (auto* s = self.get()) s->LevelCompleteCoroutine();
        });
    }
}

void RayCastControllerScript::GoodJobFun() {
    HoodScript* hud = need(hoodObj, "HoodScript");
    if (auto* banner = hud ? need(hud->goodJob, "goodJob") : nullptr)
        engine::slideIn(engine().tweens(), *banner);
    engine::Ref<RayCastControllerScript> self(this);
    // Coming 3 s after the fare, this starts the slide out at about 5 s.
    engine().tweens().delayedCall(2.f, [self] {
        if (auto* s = self.get()) s->MoveGoodJob();
    });
}

void RayCastControllerScript::MoveGoodJob() {
    HoodScript* hud = need(hoodObj, "HoodScript");
    if (auto* banner = hud ? need(hud->goodJob, "goodJob") : nullptr)
        engine::slideOut(engine().tweens(), *banner);
}

void RayCastControllerScript::LevelCompleteCoroutine() {
    hideControls();
    HoodScript* hud = need(hoodObj, "HoodScript");
    if (auto* m = hud ? need(hud->map, "map") : nullptr) m->setActive(false);
    startRoutine(WaitForLevelComplete());
}

engine::Routine RayCastControllerScript::WaitForLevelComplete() {
    co_await engine::seconds(2.f);
    // The HUD is fetched after the wait, not carried across it, since it may go away while the
    // routine sleeps.
    if (auto* hud = need(hoodObj, "HoodScript")) hud->endPosition = true;
}

void RayCastControllerScript::LeaveForNewPassenger() {
    GameManager* manager = need(gameManagerObj, "GameManager");
    HoodScript* hud = need(hoodObj, "HoodScript");
    if (!manager || !hud) return;
    const int n = hud->randomNum;
    if (n < 0 || n >= static_cast<int>(manager->parkingPoints.size())) return reportMissing("parking point");
    auto* point = need(manager->parkingPoints[static_cast<std::size_t>(n)], "parking point");
    if (!point) return;
    point->setActive(false);
    // The children are set while the point itself is off, so it comes back with its pickup stop on
    // and its passenger group hidden.
    if (auto* pickup = need(point->child(0), "pickup stop")) pickup->setActive(true);
    if (auto* group = need(point->child(2), "passenger group")) group->setActive(false);
}

void RayCastControllerScript::LeaveForDestination() {
    if (auto* body = busBody()) body->setConstraints(engine::FreezeNone);
    if (auto* parent = transform().parent())
        if (auto* box = need(parent->object().get<engine::BoxCollider>(), "box collider of the bus"))
            box->setTrigger(false);
}
