#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

// The bus garage: browse six buses, buy the locked ones with the total cash, move on to the
// level list with an owned one. Also drives the privacy prompt, the settings panel, the
// free-cash offer and the exit dialog; the back key closes the one open panel.
class CarChange : public engine::Behaviour {
public:
    static constexpr float kMessageSeconds = 40.f;  // real time the not-enough-cash message stays

    int activeObjectIdx = 0;
    engine::Ref<engine::SceneObject> buybtn;
    engine::Ref<engine::SceneObject> playBtn;
    engine::Ref<engine::SceneObject> ExitPanel;
    engine::Ref<engine::SceneObject> PrivacyPolicyPanel;
    engine::Ref<engine::SceneObject> FreeCashPanel;
    engine::Ref<engine::SceneObject> settingPanel;
    engine::Ref<engine::SceneObject> insuficientCash;
    engine::Ref<engine::Button> leftButton;
    engine::Ref<engine::Button> rightButton;
    std::vector<engine::Ref<engine::SceneObject>> carList;
    std::vector<engine::Ref<engine::SceneObject>> car_details;
    std::vector<engine::Ref<engine::SceneObject>> lockList;
    std::vector<int> vehiclesPrices;
    engine::Ref<engine::SceneObject> loadingtogameplay;
    engine::Ref<engine::Text> totalCoin;
    engine::Ref<engine::SceneObject> ratebtn;
    engine::Ref<engine::SceneObject> privacyPolicybtn;
    engine::Ref<engine::SceneObject> moreGamebtn;
    engine::Ref<engine::SceneObject> leftbtn;
    engine::Ref<engine::SceneObject> rightbtn;
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<engine::SceneObject> stngPanel;

    void start() override;
    void update() override;

    void LeftFun();
    void RightFun();
    void UnlockBus();
    void OKFun();
    void NextBtnFun();
    void OnExit();
    void NOExit();
    void YesExit();
    void OnPrivacyPolicy();
    void OnPrivacyPolicyOFF();
    void OnPrivacyPolicyON();
    void OnRateUs();
    void OnMoreGame();
    void OnFreeCash();
    void OnFreeCashOFF();
    void OnWatchVideo();
    void OnSetting();
    void OnSettingOFF();

    void setLeftRightButtons(int number, int min, int max);
    void CheckStatusofVehicles();

    bool locked() const { return isLocked; }
    bool exitOpen() const { return IsExit; }
    bool settingsOpen() const { return isSettingsPanel; }
    bool privacyOpen() const { return isPrivacyPolicy; }
    bool freeCashOpen() const { return IsFreeCash; }

private:
    engine::Routine wait();
    engine::Routine Onwait();
    void slideIn(engine::Ref<engine::SceneObject>& target);
    void showBus(int index);
    static void setShown(engine::Ref<engine::SceneObject>& target, bool shown);
    // Opens the address in `setting`; without one, a warning that the page was not opened.
    void openSettingUrl(const char* setting, const char* page);

    bool isLocked = false;
    bool isPrivacyPolicy = false;
    bool IsExit = false;
    bool isSettingsPanel = false;
    bool IsFreeCash = false;
    int messageTimer = 0;  // the delayed hide of the not-enough-cash message
};
