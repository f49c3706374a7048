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

    // Shows the previous bus on the turntable; the garage's left arrow calls it.
    void LeftFun();
    // Shows the next bus on the turntable; the garage's right arrow calls it.
    void RightFun();
    // Buys the bus on show if the cash covers it, else opens the not-enough-cash card; BUY calls it.
    void UnlockBus();
    // Closes the not-enough-cash card; its OK button and its own timer call it.
    void OKFun();
    // Keeps the bus on show as "Vehicle" and loads the level list; NEXT calls it.
    void NextBtnFun();
    // Opens the exit dialog; update() calls it on the back key.
    void OnExit();
    // Closes the exit dialog; its NO button calls it.
    void NOExit();
    // Quits the game; the exit dialog's YES calls it.
    void YesExit();
    // Opens the privacy card; the garage's PRIVACY button calls it.
    void OnPrivacyPolicy();
    // Closes the privacy card and writes "FirstTime"; its ACCEPT button calls it.
    void OnPrivacyPolicyOFF();
    // Writes "FirstTime" and opens the privacy page; the card's READ POLICY calls it.
    void OnPrivacyPolicyON();
    // Opens this game's store page; the garage's RATE US calls it.
    void OnRateUs();
    // Opens the developer page; the garage's MORE GAMES button calls it.
    void OnMoreGame();
    // Opens the free-cash offer; the garage's free-cash button calls it.
    void OnFreeCash();
    // Closes the free-cash offer; its NO THANKS button calls it.
    void OnFreeCashOFF();
    // Plays the free-cash video when online, then closes the offer; its WATCH VIDEO calls it.
    void OnWatchVideo();
    // Opens the settings panel with its slide-in; the garage's SETTINGS button calls it.
    void OnSetting();
    // Closes the settings panel; its BACK arrow and OK call it.
    void OnSettingOFF();

    void setLeftRightButtons(int number, int min, int max);
    // Shows BUY or NEXT and the lock for the bus on show; update() calls it every frame.
    void CheckStatusofVehicles();

    bool locked() const { return isLocked; }
    bool exitOpen() const { return IsExit; }
    bool settingsOpen() const { return isSettingsPanel; }
    bool privacyOpen() const { return isPrivacyPolicy; }
    bool freeCashOpen() const { return IsFreeCash; }

private:
    engine::Routine wait();
    // Slides the settings arrow in, then the panel; OnSetting() runs it.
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
