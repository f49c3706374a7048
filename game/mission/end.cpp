/*
 * Shows the failure banner as soon as a tagged passenger enters and leaves the verdict to a
 * delayed gameover(), which reports it to the HUD.
 */
#include "game/mission/end.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/tween/slide.h"
#include "engine/tween/tweener.h"
#include "game/mission/hood_script.h"
#include "game/shell/keys.h"

void End::onTriggerEnter(engine::Collider& other) {
    if (!other.object().compareTag("Passengers")) return;
    if (auto* hud = need(HoodScript::instance, "HoodScript"))
        if (auto* banner = need(hud->gameFailed.get(), "HoodScript.gameFailed"))
            engine::slideIn(engine().tweens(), *banner);
    invoke("gameover", 3.f, [this] { gameover(); });
}

void End::gameover() {
    // Only a passenger knocked off its feet ends up in a failure volume.
    if (auto* hud = need(HoodScript::instance, "HoodScript")) hud->fail(keys::kPassengerHit);
    // Drops calls still pending under this name, such as one queued by a second passenger entering
    // within the 3 s.
    cancelInvoke("gameover");
}
