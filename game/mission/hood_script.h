#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/single_instance.h"

class SoundCaption;

namespace engine {
class AudioSource;
class Button;
class Camera;
class Image;
class SceneObject;
class Text;
}  // namespace engine

class GameManager;
class RayCastControllerScript;

// The driving scene's HUD: the level and passenger clocks, their texts and warnings, the
// mission's outcome, the missed-passenger banners and sounds, and the pause menu, exit
// dialog, offers and bottom banner.
class HoodScript : public engine::Behaviour, public engine::SingleInstance<HoodScript> {
public:
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Button> rewindButton;
    engine::Ref<engine::SceneObject> water;
    engine::Ref<engine::SceneObject> savemeImage;
    engine::Ref<engine::SceneObject> pauseMenu;
    engine::Ref<engine::SceneObject> map;
    engine::Ref<engine::SceneObject> loadingtoGP;
    engine::Ref<engine::SceneObject> loadingtoVS;
    engine::Ref<engine::SceneObject> dollarSign;
    engine::Ref<engine::SceneObject> noVideo;
    engine::Ref<engine::SceneObject> exitpanel;
    engine::Ref<engine::SceneObject> goodJob;
    engine::Ref<engine::SceneObject> gameComplete;
    engine::Ref<engine::SceneObject> gameFailed;  // carries a Text
    engine::Ref<engine::SceneObject> controls;    // carries a CanvasGroup
    engine::Ref<engine::SceneObject> passengermissed;
    engine::Ref<engine::SceneObject> passengerlost;
    engine::Ref<engine::SceneObject> TimeUpPanel;
    engine::Ref<engine::Text> timeText;           // with a bubbleEffect on its object
    engine::Ref<engine::Text> passengerDropTime;  // with a bubbleEffect on its object
    engine::Ref<engine::Text> passengerEarning;
    engine::Ref<engine::Image> parkingImage;
    engine::Ref<engine::Image> passengerpicPanel1;
    engine::Ref<engine::Image> passengerpicPanel2;
    engine::Ref<engine::Image> passengerdropPanel1;
    engine::Ref<engine::Image> passengerdropPanel2;
    std::string buttonclick;
    std::string dollarEffect;
    std::string hornEffect;
    float passengerTime = 0.f;
    bool isPause = false;
    bool gameOver = false;
    bool endPosition = false;
    bool picDone = false;
    float mytime = 0.f;
    std::string failReason;  // a value of keys::FailReason, set by fail()
    engine::Ref<engine::AudioSource> timeWarning;
    engine::Ref<SoundCaption> captions;  // subtitles of the horn, the warning and the coin
    // Shown with the clocks' warning, so it is not told by colour alone.
    engine::Ref<engine::SceneObject> clockWarningIcon;
    engine::Ref<engine::SceneObject> passengerWarningIcon;  // the same, beside the passenger clock
    engine::Vec4 warningColour{1.f, 0.f, 0.f, 1.f};         // the clocks' colour in their last seconds
    engine::Ref<engine::AudioSource> source;
    std::vector<int> missionTimes;  // entry k - 1: seconds of level k
    int randomNum = 0;              // nothing sets it; read by the detector's scene-only step

    void awake() override;
    void start() override;
    void update() override;

    void gameCalculation();
    // Raises gameOver; the first failure raised gives the reason the result card shows.
    void fail(const char* reason);
    // Turns the main camera's post-processing on for "Quality" 2; no caller in this build.
    void CheckQualityLevel();
    // Puts the passenger clock back to white and still; the drop-off calls it.
    void ResetPassengerTimeText();
    // Plays the cash sound; the drop-off calls it when the fare is paid.
    void DollarFun();
    // Plays the button click; the pause and exit buttons call it.
    void ClickFun();
    // Sounds the horn; the HORN button and the H key call it.
    void HornFun();
    // Slides the passenger-missed banner out; no caller in this build.
    void Goaway();
    // Slides the passenger-lost banner out and offers more time; the timed call "Goaway1" calls it.
    void Goaway1();
    // Marks the mission over; no caller in this build.
    void GameOverFun();
    // Marks the mission over; no caller in this build.
    void Wait();
    // Hides the no-video notice; no caller in this build.
    void WaitNONet();
    // Moves on to another parking point and resets the passenger clock; no caller in this build.
    void MakeDecionOnPassengerMissed();
    engine::Routine waitforLevelLoad();

    // Pause, menus, offers and the bottom banner.
    void OnBanner();
    void pauseFunction();
    // Closes the pause menu and restores normal speed and sound; RESUME calls it.
    void ResumeFun();
    // Loads the level list (home placement); the pause menu's LEVELS calls it.
    void MenuFun();
    // Loads "Game Play" again (restart placement); the pause menu's RESTART calls it.
    void RestartFun();
    // Leaves for the level list, still paused; the exit dialog's YES calls it.
    void Yes();
    // Closes the exit dialog and resumes; its NO button calls it.
    void No();
    // When online, gives the passenger 120 s more and plays the video; the time-up offer's WATCH calls it.
    void OnWatchVideo();
    // Declines the time-up offer, so the mission ends; its NOT NOW button calls it.
    void WatchNotNow();
    // When online, plays the video whose reward starts the rewind; the save-me offer's VIDEO calls it.
    void StartRewind();

    bool exitDialogOpen() const { return isExit; }

    // The level clock as the HUD shows it: " m:ss" or "mm:ss" above a minute, " ss Sec" otherwise.
    static std::string clockText(float seconds);
    // The passenger clock: whole seconds, truncated toward zero, and " sec to Drop".
    static std::string passengerClockText(float seconds);

private:
    void handleBackKey();
    void writeOutcome(const char* outcome, bool clearEarning, const std::string& reason);
    void playOnce(const std::string& clip);
    void setListenerVolume(float volume);
    void applySoundSetting();
    void setTimeScale(float scale);
    void loadThrough(engine::Ref<engine::SceneObject>& panel, const char* what, const char* scene);

    engine::Ref<RayCastControllerScript> raycastObj;
    engine::Ref<GameManager> gameManagerObj;
    bool isExit = false;
    bool isPauseMenu = false;     // the pause menu holds the HUD, not a cut-scene or an offer
    long long remianingTime = 0;  // milliseconds, the level clock as last shown
};
