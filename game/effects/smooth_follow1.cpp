/*
 * Looks the target up once, then hands it to follow() every frame.
 */
#include "game/effects/smooth_follow1.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

void SmoothFollow1::start() { tempObj = object().scene().findWithTag("Player"); }

void SmoothFollow1::lateUpdate() {
    target = tempObj.get();
    follow();
}
