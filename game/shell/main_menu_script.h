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

    // Opens the exit panel; update() calls it on the back key.
    void ExitButton();
    // Quits the game; the exit panel's YES calls it.
    void YesExit();
    // Closes the exit panel; no caller in this build (the back key closes it too).
    void NoExit();
    // Shows the loading picture and loads the garage in the background; no caller in this build.
    void PlayFunction();
    // Opens the given store address; no caller in this build.
    void RateUsFun(const std::string& rateUsString);
    // Opens the given address; no caller in this build.
    void MoreApps(const std::string& moreApps);

    bool exitOpen() const { return isExit; }

private:
    bool isExit = false;
};
