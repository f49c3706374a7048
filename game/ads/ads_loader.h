#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/single_instance.h"

namespace engine {
enum class BannerPosition;
}

// The one door from the screens to the ad networks. Each placement turns through three
// steps, each showing one network's full-screen ad; every network operation falls back to
// another network when it has nothing ready. "AdsStatus" (remote configuration, true when it
// has no value) switches the placements and FreeCash off; off Android and iPhone the network
// and banner operations do nothing. Survives scene changes; a later copy destroys itself.
class AdsLoader : public engine::Behaviour, public engine::SingleInstance<AdsLoader> {
public:
    void awake() override;
    void start() override;

    // Placements.
    void MainMenu_Ads();
    // The pause placement (networks A, B, C in turn); the HUD's pause and its exit dialog's YES call it.
    void PauseMenuAds();
    // The restart placement (C, B, A in turn; clears "IsFreeCash"); the pause menu's RESTART calls it.
    void Pause_RestartAds();
    // The pause menu's home placement (A, B, C in turn); the pause menu's LEVELS calls it.
    void Pause_HomeAds();
    // The result screen's home placement (A, B, C in turn); GameOver::Home calls it.
    void GameOver_HomeAds();
    // The result screen's next placement (A, C, B in turn); GameOver::Next calls it.
    void GameOver_NextAds();
    // The result screen's restart placement (A, C, B; clears "IsFreeCash"); GameOver::Restart calls it.
    void GameOver_RestartAds();
    // The rewarded-video request: sets the owed-reward latch "FreeCash" and plays a video.
    void FreeCash();

    // Network operations.
    void ShowNetA_Interstitial();
    // Network A's rewarded video, on a phone only; no button of this build calls it.
    void ShowNetA_Rewarded();
    // Network B's interstitial, on a phone only; no button of this build calls it.
    void ShowNetB_InterstitialAd();
    // Network B's rewarded video, on a phone only; no button of this build calls it.
    void ShowNetB_Rewarded();
    // Network B's banner, on a phone only; no button of this build calls it.
    void ShowNetB_BannerAd();
    // Network C's video, on a phone only; no button of this build calls it.
    void ShowNetC_VideoAd();
    // Network C's rewarded video, on a phone only; no button of this build calls it.
    void ShowNetC_RewardedVideo();

    // Network A's banner. DestroyBanners is not gated by the platform; after it nothing
    // shows a banner again in this run.
    void ShowBanner_Top();
    // Shows network A's banner at the top left; no scene calls it.
    void ShowBanner_TopLeft();
    // Shows network A's banner at the top right; no scene calls it.
    void ShowBanner_TopRight();
    // Shows network A's banner at the bottom; the driving HUD calls it when its banner is due.
    void ShowBanner_Bottom();
    // Shows network A's banner at the bottom left; no scene calls it.
    void ShowBanner_BottomLeft();
    // Shows network A's banner at the bottom right; no scene calls it.
    void ShowBanner_BottomRight();
    // Shows network A's banner in the centre; no scene calls it.
    void ShowBanner_Center();
    // Shows network A's banner where it last was; no scene calls it.
    void ShowBanner();
    // Hides network A's banner; the garage, the level list and the HUD's menus call it.
    void HideBanner();
    // Destroys network A's banner for the rest of the run; no scene calls it.
    void DestroyBanners();

    // The step of a placement by its operation name ("MainMenu_Ads"); -1 for another name.
    int counterOf(std::string_view placement) const;

private:
    // An operation's error, or nullopt when it went through (shown or not).
    using Error = std::optional<std::string>;
    using Step = Error (AdsLoader::*)();

    void placement(const char* name, int& counter, const std::array<Step, 3>& steps, bool writesNo);
    Error onPhone(bool& phone) const;
    Error adsStatus(bool& on) const;
    void run(const char* operation, Step step);

    Error netA_Interstitial();
    Error netA_Rewarded();
    Error netB_Interstitial();
    Error netB_Rewarded();
    Error netB_Banner();
    Error netC_Video();
    Error netC_Rewarded();
    Error freeCash();
    void banner(std::optional<engine::BannerPosition> position, bool show);

    int mainMenuCounter = 0;
    int pauseCounter = 0;
    int pauseRestartCounter = 0;
    int pauseHomeCounter = 0;
    int GOhomeCounter = 0;
    int GONextCounter = 0;
    int GOrestartCounter = 0;
};
