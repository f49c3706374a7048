/*
 * Pays a fixed reward at most once for each time FreeCash is set to 1.
 */
#include "game/ads/on_rewarded_complete.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/store/store.h"
#include "game/shell/cash.h"
#include "game/shell/keys.h"

void OnRewardedComplete::awake() {
    if (!keepFirstInstance()) return;
}

void OnRewardedComplete::GiveReward() {
    auto* store = need(engine().services().store, "saved store");
    if (!store) return;
    if (store->get(keys::FreeCash) != 1) return;
    // Cleared before paying, so a second report for the same video finds 0 and adds nothing.
    store->set(keys::FreeCash, 0);
    addCash(*store, keys::TotalEarning, kReward);
}
