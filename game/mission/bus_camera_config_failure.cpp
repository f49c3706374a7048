// The passenger-hit failure of the bus: slow motion, the failure banner, then "Crash".
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/tween/slide.h"
#include "engine/tween/tweener.h"
#include "engine/ui/text.h"
#include "game/mission/bus_camera_config.h"
#include "game/mission/hood_script.h"
#include "game/mission/hud_switches.h"
#include "game/shell/keys.h"

namespace {
constexpr float kSlowMotion = 0.15f;
constexpr float kFailDelay = 3.f;  // real seconds: the slow motion must not stretch it
}  // namespace

void BusCameraConfig::onCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject* other = collision.collider ? &collision.collider->object() : collision.object;
    if (!other || !other->compareTag("Passengers")) return;

    engine().time().timeScale = kSlowMotion;
    auto* hud = need(HoodScript::instance, "HoodScript");
    auto* banner = hud ? need(hud->gameFailed, "HoodScript.gameFailed") : nullptr;
    if (banner)
        if (auto* text = need(banner->get<engine::Text>(), "the text of gameFailed"))
            text->setText("You Killed Cop");
    if (hud) hud_switches::showControls(*this, *hud, false);
    if (banner) engine::slideIn(engine().tweens(), *banner, 1.f);

    // A second hit before this fires schedules a second call with the same effect. The call
    // outlives the bus when the clock ran out first and the result scene is loaded: the slow
    // motion must still end there.
    engine::Ref<BusCameraConfig> self = this;
    engine().tweens().delayedCall(kFailDelay, [self, e = &engine()] {
        if (auto* bus = self.get())
            bus->GameFailedWithPassengerKilled();
        else
            e->time().timeScale = 1.f;
    });
}

void BusCameraConfig::GameFailedWithPassengerKilled() {
    auto* hud = need(HoodScript::instance, "HoodScript");
    if (hud)
        if (auto* banner = need(hud->gameFailed, "HoodScript.gameFailed"))
            engine::slideOut(engine().tweens(), *banner, 0.5f);
    engine().time().timeScale = 1.f;
    if (hud) hud->fail(keys::kPassengerHit);
}
