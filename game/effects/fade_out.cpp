/*
 * Fades the splash image out, waits as long as the fade lasts, then switches its object off.
 */
#include "game/effects/fade_out.h"

#include "engine/core/scene_object.h"
#include "engine/tween/fade.h"
#include "engine/ui/image.h"

void FadeOut::start() { startRoutine(run()); }

void FadeOut::FadeOutFun() {
    if (auto* image = need(splashImage, "splashImage")) engine::crossFadeAlpha(*image, 0.f, time, false);
}

engine::Routine FadeOut::run() {
    FadeOutFun();
    co_await engine::seconds(time);
    // Looked up again, since the image may have gone during the wait.
    if (auto* image = need(splashImage, "splashImage")) image->object().setActive(false);
}
