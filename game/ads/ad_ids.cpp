/*
 * Keeps the first instance to wake as the shared one; a later one destroys its own object.
 */
#include "game/ads/ad_ids.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

engine::Ref<AdIds> AdIds::_instance;

void AdIds::awake() {
    if (_instance) {
        object().scene().destroy(object());
        return;
    }
    _instance = this;
}
