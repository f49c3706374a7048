#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class SceneObject;
}

// The main menu: play, rate, more apps and an exit dialog that the back key opens and closes.
class MainMenuScript : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> exitPanel;
    engine::Ref<engine::SceneObject> loading;  // shown while the garage loads

    void awake() override;
    void start() override;
    void update() override;

    void ExitButton();
    void YesExit();
    void NoExit();
    void PlayFunction();
    void RateUsFun(const std::string& rateUsString);
    void MoreApps(const std::string& moreApps);

    bool exitOpen() const { return isExit; }

private:
    bool isExit = false;
};
