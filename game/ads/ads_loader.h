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
    void PauseMenuAds();
    void Pause_RestartAds();
    void Pause_HomeAds();
    void GameOver_HomeAds();
    void GameOver_NextAds();
    void GameOver_RestartAds();
    // The rewarded-video request: sets the owed-reward latch "FreeCash" and plays a video.
    void FreeCash();

    // Network operations.
    void ShowNetA_Interstitial();
    void ShowNetA_Rewarded();
    void ShowNetB_InterstitialAd();
    void ShowNetB_Rewarded();
    void ShowNetB_BannerAd();
    void ShowNetC_VideoAd();
    void ShowNetC_RewardedVideo();

    // Network A's banner. DestroyBanners is not gated by the platform; after it nothing
    // shows a banner again in this run.
    void ShowBanner_Top();
    void ShowBanner_TopLeft();
    void ShowBanner_TopRight();
    void ShowBanner_Bottom();
    void ShowBanner_BottomLeft();
    void ShowBanner_BottomRight();
    void ShowBanner_Center();
    void ShowBanner();
    void HideBanner();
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
