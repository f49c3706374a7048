#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/single_instance.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

// The loading screen on each loading panel. The newest one created is `instance`, so a caller
// must show its panel (creating the manager) before it calls through `instance`.
class LoadingManager : public engine::Behaviour, public engine::SingleInstance<LoadingManager> {
public:
    std::vector<engine::Ref<engine::Image>> loadingImages;  // dots revealed one by one
    engine::Ref<engine::Slider> loadingBar;                 // 0..1
    engine::Ref<engine::Text> loadingText;                  // "50 %"

    void awake() override;
    void start() override;

    // Starts LoadAsynchronously(name) on this manager.
    void LoadLevel(const std::string& name);
    // Loads `name` in the background and shows its progress once per frame until it is done.
    engine::Routine LoadAsynchronously(std::string name);
    // Hides every dot and starts a new reveal; a reveal still running is left to finish.
    void StartLoading();
    // Shows the loading pictures one by one, half a second apart; StartLoading (every 2 s) runs it.
    engine::Routine Loading();

    // The load's progress (0..0.9 while loading) as the bar's value, 0..1.
    static float barValue(float loadProgress);
    // The bar's value in whole percent, halves to the even neighbour: "50 %".
    static std::string percentText(float barValue);
};
