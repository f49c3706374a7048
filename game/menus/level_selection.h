#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/single_instance.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine
class Typing;

// The level list: four sliding pages of level buttons, the levels up to "UnlockedLevel"
// playable. Choosing one stores "Level", types its objective and 2 s later loads the drive.
class LevelSelection : public engine::Behaviour, public engine::SingleInstance<LevelSelection> {
public:
    static constexpr float kLoadDelay = 2.f;  // real seconds between the choice and the load

    engine::Ref<engine::SceneObject> loadingbacktoVS;
    engine::Ref<engine::SceneObject> loadingleadtoGP;
    engine::Ref<engine::SceneObject> freeCashPanel;
    std::vector<engine::Ref<engine::SceneObject>> chapterNum;  // pages, each with a RectTransform
    std::vector<engine::Ref<engine::Button>> levelsHolder;     // entry i: level i + 1; child 2 is its lock
    engine::Ref<Typing> objectiveText;
    int unlockLevelNum = 0;
    int levelNumber = 0;
    std::vector<std::string> perLevelTargets;
    engine::Ref<engine::Button> left;
    engine::Ref<engine::Button> right;
    engine::Ref<engine::Text> totalCoin;

    void awake() override;
    void start() override;
    void update() override;

    // Writes "Level" for an unlocked level, types its objective, then loads it; each level button calls it.
    void LoadLevel(int levelNum);
    // Slides to the next page of levels; the right arrow calls it.
    void RightFun();
    // Slides to the previous page of levels; the left arrow calls it.
    void LeftFun();
    // Loads the garage through the back loading panel; BACK calls it.
    void BackButton();
    // Opens the given address; no button of this build calls it.
    void RateUs(const std::string& RateUsText);
    // Opens the free-cash offer; the level list's free-cash button calls it.
    void OnFreeCash();
    // Closes the free-cash offer; its NO THANKS button calls it.
    void OnFreeCashNoThanks();
    // Plays the free-cash video when online, then closes the offer; its WATCH VIDEO calls it.
    void OnWatchVideo();

    void unlockLevels(int num);
    // Loads "Game Play" through the drive loading panel; LoadLevel's delayed call calls it.
    void ShowLoading();

    int page() const { return countLevel; }
    bool freeCashOpen() const { return isFreeCash; }
    bool levelChosen() const { return choicePending_; }

private:
    void setPulse(int index, bool on);
    void slidePage(int index, float x, float duration);
    void startLoadOf(engine::Ref<engine::SceneObject>& panel, const char* panelName, const char* scene);

    int countLevel = 0;
    bool isFreeCash = false;
    bool choicePending_ = false;
    std::map<int, int> pageTweens_;  // page index -> its running slide
};
