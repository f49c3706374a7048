#include "game/effects/fade_in.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/fade.h"
#include "engine/ui/image.h"

void FadeIn::start() { startRoutine(run()); }

void FadeIn::FadeInFun() {
    if (auto* image = need(splashImage, "splashImage")) engine::crossFadeAlpha(*image, 1.f, time, false);
}

engine::Routine FadeIn::run() {
    // Entered from a paused mission too: the fade and the wait run at normal speed.
    engine().time().timeScale = 1.f;
    if (auto* image = need(splashImage, "splashImage")) {
        image->setRenderedAlpha(0.f);
        image->object().setActive(true);
    }
    FadeInFun();
    co_await engine::seconds(kLoadAfter);
    engine().scenes().loadSceneAsync(loadLevel);
}
