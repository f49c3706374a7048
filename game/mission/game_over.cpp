/*
 * Turns the result that the driving scene left in the store into the result screen, then saves
 * what was won. awake hides the ad banner and applies the sound setting; start picks the panel
 * from the stored outcome, works out the unlock and the new cash total, and writes them back.
 * After that the screen waits for a button or the back key, and Home, Next and Restart show the
 * loading panel and ask LoadingManager for a scene. A failure sets a flag that turns Next into
 * Restart.
 */
#include "game/mission/game_over.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_loader.h"
#include "game/content/level_table.h"
#include "game/effects/bubble_fast.h"
#include "game/effects/cash_text.h"
#include "game/shell/cash.h"
#include "game/shell/keys.h"
#include "game/shell/listener_volume.h"
#include "game/shell/loading_manager.h"
#include "game/shell/scene_names.h"

void GameOver::awake() {
    if (AdsLoader* ads = need(AdsLoader::instance, "AdsLoader.instance")) ads->HideBanner();
    shell::applySoundToListener(engine());
}

void GameOver::start() {
    if (engine::Platform* platform = need(engine().services().platform, "platform"))
        platform->setSleepTimeout(engine::Platform::kNeverSleep);
    engine::Store& store = engine().store();
    const std::string outcome = store.get(keys::GameOver);
    const int unlocked = store.get(keys::UnlockedLevel);
    bool unlock = false;
    // An outcome that matches none of the three branches shows no panel, but the cash and the
    // texts below are still handled.
    if (outcome == keys::kLevelComplete) {
        const int level = store.get(keys::Level);
        // Only finishing the highest unlocked level opens another: with 5 unlocked, completing
        // level 5 stores 6, while replaying level 3 leaves 5.
        unlock = unlocked == level;
        showPanel(levelComplete, "levelComplete");
        // On the last level the next button stops pulsing and cannot be pressed, since there is
        // nothing to go on to.
        const bool more = level < content::kLevelCount;
        setPulse(nextButton, "nextButton", more);
        if (engine::SceneObject* next = need(nextButton, "nextButton"))
            if (engine::Button* button = need(next->get<engine::Button>(), "nextButton's Button"))
                button->interactable = more;
        showPanel(rateUsPanel, "rateUsPanel");
    } else if (outcome == keys::kTimeUp) {
        setPulse(restart, "restart", true);
        showPanel(timeUp, "timeUp");
        offerRetry();
    } else if (outcome == keys::kCrash) {
        showPanel(crash, "crash");
        setPulse(restart, "restart", true);
        offerRetry();
    }

    // HoodScript stores 0 here when the mission failed, so a failure adds nothing.
    const int earning = store.get(keys::Earning);
    totalEarning = addCash(store.get(keys::TotalEarning), earning);
    // The unlock and the cash reach the disk together or not at all.
    store.together([&] {
        if (unlock) store.set(keys::UnlockedLevel, unlocked + 1);
        store.set(keys::TotalEarning, totalEarning);
    });
    // This text shows the mission's own earnings; the new total goes to the store and newTotal()
    // instead.
    if (engine::Text* text = need(totalEarningTxt, "totalEarningTxt")) text->setText(cashText(earning));
    if (engine::Text* text = need(timeText, "timeText"))
        text->setText(std::to_string(store.get(keys::Time)) + "sec");
}

void GameOver::update() {
    // The back key goes home, as the home button does, rather than leaving a loading panel
    // with nothing behind it; once a load is under way it is spent.
    if (!engine().input().backKeyDown()) return;
    if (engine::SceneObject* panel = loadingtoMS.get(); panel && panel->activeSelf()) return;
    Home();
}

// The callers ignore the result, so a missing panel is reported but does not stop the load.
bool GameOver::showLoadingPanel() {
    engine::SceneObject* panel = need(loadingtoMS, "loadingtoMS");
    if (panel) panel->setActive(true);
    return panel != nullptr;
}

void GameOver::Home() {
    showLoadingPanel();
    if (LoadingManager* loading = need(LoadingManager::instance, "LoadingManager.instance"))
        loading->LoadLevel(scene_names::VehicleSelection);
    if (AdsLoader* ads = need(AdsLoader::instance, "AdsLoader.instance")) ads->GameOver_HomeAds();
}

// A failed level has no next one to go to: the big button plays it again, and the time box,
// which would show the seconds of a mission that did not finish, goes.
void GameOver::offerRetry() {
    failed = true;
    if (engine::SceneObject* box = need(timeLeft, "timeLeft")) box->setActive(false);
    // start still writes the seconds into timeText after this, but its object is hidden.
    if (engine::Text* time = need(timeText, "timeText")) time->object().setActive(false);
    if (engine::Text* caption = need(nextCaption, "nextCaption")) caption->setText("RETRY \xE2\x96\xB6");
}

void GameOver::Next() {
    // Leaving here first means a retry uses the restart ad placement and not the next one.
    if (failed) return Restart();
    showLoadingPanel();
    if (LoadingManager* loading = need(LoadingManager::instance, "LoadingManager.instance"))
        loading->LoadLevel(scene_names::LevelSelection);
    if (AdsLoader* ads = need(AdsLoader::instance, "AdsLoader.instance")) ads->GameOver_NextAds();
}

void GameOver::Restart() {
    showLoadingPanel();
    if (AdsLoader* ads = need(AdsLoader::instance, "AdsLoader.instance")) ads->GameOver_RestartAds();
    if (LoadingManager* loading = need(LoadingManager::instance, "LoadingManager.instance"))
        loading->LoadLevel(scene_names::GamePlay);
}

void GameOver::RateUsFun() {
    if (engine::Platform* platform = need(engine().services().platform, "platform"))
        platform->openUrl("market://details?id=" + platform->appIdentifier());
}

void GameOver::setPulse(engine::Ref<engine::SceneObject>& target, const char* what, bool on) {
    engine::SceneObject* o = need(target, what);
    if (!o) return;
    // Only the BubbleFast component is switched; the object itself stays as it was.
    if (BubbleFast* pulse = need(o->get<BubbleFast>(), "BubbleFast")) pulse->setEnabled(on);
}

void GameOver::showPanel(engine::Ref<engine::SceneObject>& panel, const char* what) {
    if (engine::SceneObject* o = need(panel, what)) o->setActive(true);
}
