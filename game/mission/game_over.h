#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

// The result screen: shows the outcome's panel, unlocks the next level after a completed
// one, adds the mission's earnings to the total cash once, and leads home, next or restart.
class GameOver : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> crash;
    engine::Ref<engine::SceneObject> timeUp;
    engine::Ref<engine::SceneObject> levelComplete;
    engine::Ref<engine::SceneObject> rateUsPanel;
    engine::Ref<engine::SceneObject> loadingtoMS;
    engine::Ref<engine::SceneObject> nextButton;  // with a Button and a BubbleFast
    engine::Ref<engine::SceneObject> restart;     // with a BubbleFast
    engine::Ref<engine::Text> totalEarningTxt;
    engine::Ref<engine::Text> timeText;
    // The time box (with its caption) and the next button's caption: a failure hides the box and
    // the time, and renames the button.
    engine::Ref<engine::SceneObject> timeLeft;
    engine::Ref<engine::Text> nextCaption;

    void awake() override;
    void start() override;
    void update() override;

    // Loads the garage, with the home placement; the result screen's HOME calls it.
    void Home();
    // Loads the level list, with the next placement; the result screen's NEXT calls it.
    void Next();
    // Loads "Game Play" again, with the restart placement; the result screen's RESTART calls it.
    void Restart();
    // Opens this game's store page; the rating prompt's RATE US calls it.
    void RateUsFun();

    int newTotal() const { return totalEarning; }

private:
    void setPulse(engine::Ref<engine::SceneObject>& target, const char* what, bool on);
    void showPanel(engine::Ref<engine::SceneObject>& panel, const char* what);
    bool showLoadingPanel();

    void offerRetry();

    int totalEarning = 0;
    bool failed = false;  // time up or crash: the next button plays the level again
};
