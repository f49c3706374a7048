/*
 * Runs two independent things: a dot animation that repeats from start() on, and, once LoadLevel()
 * is called, a routine that copies a background load's progress to the bar and text each frame.
 */
#include "game/shell/loading_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

void LoadingManager::awake() { becomeInstance(); }

void LoadingManager::start() {
    invokeRepeating("StartLoading", 0.02f, 2.f, [this] { StartLoading(); });
}

void LoadingManager::LoadLevel(const std::string& name) { startRoutine(LoadAsynchronously(name)); }

// A progress of 0.45 gives 0.5, and 0.9 already fills the bar.
float LoadingManager::barValue(float loadProgress) { return std::clamp(loadProgress / 0.9f, 0.f, 1.f); }

// For example, 0.125 is 12.5 per cent and reads "12 %".
std::string LoadingManager::percentText(float barValue) {
    // lrint uses the default rounding mode, which takes halves to the even neighbour.
    const long percent = std::lrint(static_cast<double>(barValue) * 100.0);
    return std::to_string(percent) + " %";
}

// The name is taken by value because the routine outlives the call that started it.
engine::Routine LoadingManager::LoadAsynchronously(std::string name) {
    auto load = engine().scenes().loadSceneAsync(name);
    while (!load->isDone()) {
        const float p = barValue(load->progress());
        if (engine::Slider* bar = need(loadingBar, "loadingBar")) bar->setValue(p);
        if (engine::Text* text = need(loadingText, "loadingText")) text->setText(percentText(p));
        co_await engine::nextFrame();
    }
}

void LoadingManager::StartLoading() {
    for (auto& image : loadingImages)
        if (engine::Image* i = image.get()) i->object().setActive(false);
    startRoutine(Loading());
}

// Dot i appears 0.5 * (i + 1) seconds in, so a fourth would coincide with the next restart.
engine::Routine LoadingManager::Loading() {
    for (std::size_t i = 0; i < loadingImages.size(); ++i) {
        co_await engine::seconds(0.5f);
        if (engine::Image* image = loadingImages[i].get()) image->object().setActive(true);
    }
}
