// HoodScript's pause menu, exit dialog, ways out of the mission, offers and bottom banner.
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/ui/text.h"
#include "game/ads/ads_loader.h"
#include "game/mission/hood_script.h"
#include "game/mission/water_trap.h"
#include "game/shell/keys.h"
#include "game/shell/loading_manager.h"
#include "game/shell/scene_names.h"

namespace {
constexpr float kPausedScale = 0.001f;
constexpr const char* kNoInternet = "No Internet Connection";

AdsLoader* ads(const HoodScript& hud) { return hud.need(AdsLoader::instance, "AdsLoader"); }

bool online(engine::Engine& e) { return e.services().platform && e.platform().internetReachable(); }
void toast(engine::Engine& e, const char* text) {
    if (e.services().platform) e.platform().showToast(text);
}
}  // namespace

void HoodScript::OnBanner() {
    if (auto* a = ads(*this)) a->ShowBanner_Bottom();
    cancelInvoke("OnBanner");
}

void HoodScript::handleBackKey() {
    if (!engine().input().backKeyDown()) return;
    if (isPauseMenu) {
        ClickFun();
        ResumeFun();
    } else if (isPause) {
        // A cut-scene or the continue offer holds the HUD: only its own end may release it.
        return;
    } else if (!isExit) {
        ClickFun();
        setTimeScale(kPausedScale);
        if (auto* panel = need(exitpanel, "exitpanel")) panel->setActive(true);
        isExit = true;
    } else {
        ClickFun();
        setTimeScale(1.f);
        if (auto* panel = need(exitpanel, "exitpanel")) panel->setActive(false);
        isExit = false;
    }
}

void HoodScript::pauseFunction() {
    ClickFun();
    setTimeScale(kPausedScale);
    isPause = true;
    isPauseMenu = true;
    if (auto* menu = need(pauseMenu, "pauseMenu")) menu->setActive(true);
    setListenerVolume(0.f);
    if (auto* a = ads(*this)) a->PauseMenuAds();
}

void HoodScript::ResumeFun() {
    ClickFun();
    setTimeScale(1.f);
    if (auto* menu = need(pauseMenu, "pauseMenu")) menu->setActive(false);
    applySoundSetting();
    isPause = false;
    isPauseMenu = false;
}

void HoodScript::loadThrough(engine::Ref<engine::SceneObject>& panel, const char* what, const char* scene) {
    // The panel goes on first: its loading manager registers itself as it wakes.
    if (auto* p = need(panel, what)) p->setActive(true);
    if (auto* loading = need(LoadingManager::instance, "LoadingManager")) loading->LoadLevel(scene);
}

void HoodScript::MenuFun() {
    if (auto* a = ads(*this)) a->HideBanner();
    ClickFun();
    setTimeScale(1.f);
    loadThrough(loadingtoVS, "loadingtoVS", scene_names::LevelSelection);
    if (auto* a = ads(*this)) a->Pause_HomeAds();
}

void HoodScript::RestartFun() {
    if (auto* a = ads(*this)) a->HideBanner();
    ClickFun();
    setTimeScale(1.f);
    loadThrough(loadingtoGP, "loadingtoGP", scene_names::GamePlay);
    if (auto* a = ads(*this)) a->Pause_RestartAds();
}

void HoodScript::Yes() {
    if (auto* a = ads(*this)) a->HideBanner();
    ClickFun();
    if (auto* p = need(loadingtoVS, "loadingtoVS")) p->setActive(true);
    if (auto* a = ads(*this)) a->PauseMenuAds();
    // The time scale stays paused: the level list sets it back when it starts.
    if (auto* loading = need(LoadingManager::instance, "LoadingManager"))
        loading->LoadLevel(scene_names::LevelSelection);
}

void HoodScript::No() {
    ClickFun();
    setTimeScale(1.f);
    if (auto* panel = need(exitpanel, "exitpanel")) panel->setActive(false);
    isExit = false;
}

void HoodScript::OnWatchVideo() {
    if (!online(engine())) {
        toast(engine(), kNoInternet);
        return;
    }
    // The passenger's new time starts at once, whether or not the video plays.
    picDone = true;
    isPause = false;
    passengerTime = 120.f;
    if (auto* text = need(passengerDropTime, "passengerDropTime")) text->colour = engine::Vec4(1.f);
    if (auto* offer = need(TimeUpPanel, "TimeUpPanel")) offer->setActive(false);
    if (auto* a = ads(*this)) a->FreeCash();
}

void HoodScript::WatchNotNow() {
    fail(keys::kPassengerLost);
    // Declining closes the offer and releases the HUD, so the "Crash" outcome follows at
    // once instead of waiting on an open offer for the back key.
    if (auto* offer = need(TimeUpPanel, "TimeUpPanel")) offer->setActive(false);
    isPause = false;
}

void HoodScript::StartRewind() {
    if (!online(engine())) {
        toast(engine(), kNoInternet);
        return;
    }
    // The offer grants its rewind at once, as the rewind control does; an earned video pays
    // its cash on top. Waiting on the video would let the countdown drown the bus meanwhile.
    if (auto* trap = object().scene().findBehaviour<WaterTrap>();
        trap && trap->state() == WaterTrap::State::Offer)
        trap->rewind();
    if (auto* a = ads(*this)) a->FreeCash();
}
