/*
 * Runs the level list from its opening until it leaves for the drive or the garage. awake()
 * settles how many levels are playable; start() then opens that many buttons and brings in the
 * first page. A chosen level goes into the store, and a delayed call then reaches startLoadOf(),
 * which the way back uses too. The loading panels switched on there also tell update() to ignore
 * further back keys, while isFreeCash makes the back key close the offer first.
 */
#include "game/menus/level_selection.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/store/store.h"
#include "engine/tween/ease.h"
#include "engine/tween/slide.h"
#include "engine/tween/tweener.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_loader.h"
#include "game/effects/bubble_fast.h"
#include "game/effects/cash_text.h"
#include "game/effects/typing.h"
#include "game/menus/free_cash_video.h"
#include "game/shell/keys.h"
#include "game/shell/listener_volume.h"
#include "game/shell/loading_manager.h"
#include "game/shell/scene_names.h"

void LevelSelection::awake() {
    shell::applySoundToListener(engine());
    if (engine::Platform* platform = need(engine().services().platform, "platform"))
        platform->setSleepTimeout(engine::Platform::kNeverSleep);
    becomeInstance();
    engine::Store& store = engine().store();
    // Zero counts as no progress yet; level 1 is written back, so the store itself holds a
    // playable level from here on.
    if (store.get(keys::UnlockedLevel) == 0) store.set(keys::UnlockedLevel, 1);
    // After the last level the store holds one past the buttons: offer every button.
    const int buttons = static_cast<int>(levelsHolder.size());
    // With 40 buttons a stored 41 gives 40. The inner max keeps the upper bound at 1 or more when
    // the list is empty, because std::clamp needs its bounds in order.
    unlockLevelNum = std::clamp(store.get(keys::UnlockedLevel), 1, std::max(buttons, 1));
}

void LevelSelection::start() {
    if (AdsLoader* ads = need(AdsLoader::instance, "AdsLoader.instance")) ads->HideBanner();
    unlockLevels(unlockLevelNum);
    // A slowed or stopped clock would otherwise carry over from the scene before.
    engine().time().timeScale = 1.f;
    levelNumber = unlockLevelNum;
    // Centred, where the arrows bring every page, clear of both arrows.
    slidePage(countLevel, 0.f, 1.5f);
}

void LevelSelection::unlockLevels(int num) {
    // unlockLevelNum is at least 1 even when there are no buttons, so the count is capped again
    // here.
    const int count = std::min(num, static_cast<int>(levelsHolder.size()));
    for (int i = 0; i < count; ++i) {
        engine::Button* button = levelsHolder[static_cast<std::size_t>(i)].get();
        if (!button) continue;
        button->interactable = true;
        engine::SceneObject& face = button->object();
        if (engine::SceneObject* lock = face.child(2)) lock->setActive(false);
        for (int shown : {0, 1})
            if (engine::SceneObject* part = face.child(shown)) part->setActive(true);
    }
    // Only the highest opened level is set pulsing; for count 5 that is entry 4, level 5.
    if (count >= 1) setPulse(count - 1, true);
}

void LevelSelection::update() {
    if (engine::Text* coins = totalCoin.get())
        coins->setText(cashText(engine().store().get(keys::TotalEarning)));
    // The cash line above must run every frame; everything below is for the back key alone.
    if (!engine().input().backKeyDown()) return;
    if (isFreeCash) {
        isFreeCash = false;
        if (engine::SceneObject* panel = need(freeCashPanel, "freeCashPanel")) panel->setActive(false);
        return;
    }
    // The back key leads where the back button does; once a load is under way it is spent.
    if (engine::SceneObject* panel = loadingbacktoVS.get(); panel && panel->activeSelf()) return;
    if (engine::SceneObject* panel = loadingleadtoGP.get(); panel && panel->activeSelf()) return;
    BackButton();
}

void LevelSelection::RightFun() {
    // With pages 0 to 3, a step from 2 to 3 disables the right arrow, sends page 2 to x = -2000
    // and brings page 3 to 0.
    countLevel += 1;
    if (countLevel >= 3)
        if (engine::Button* r = need(right, "right")) r->interactable = false;
    if (engine::Button* l = need(left, "left")) l->interactable = true;
    slidePage(countLevel - 1, -2000.f, 0.5f);
    slidePage(countLevel, 0.f, 0.5f);
}

void LevelSelection::LeftFun() {
    // The outgoing page is parked at x = 2000, on the right, from where a later RightFun() brings
    // it in again.
    countLevel -= 1;
    if (countLevel <= 0)
        if (engine::Button* l = need(left, "left")) l->interactable = false;
    if (engine::Button* r = need(right, "right")) r->interactable = true;
    slidePage(countLevel + 1, 2000.f, 0.5f);
    slidePage(countLevel, 0.f, 0.5f);
}

void LevelSelection::LoadLevel(int levelNum) {
    // One choice at a time: a second press while the first waits for its load is ignored.
    if (choicePending_) return;
    levelNumber = levelNum;
    setPulse(levelNum - 1, false);
    // A locked level, or a number below 1, stops here before the store, the objective or
    // choicePending_ changes, so another level can still be chosen.
    if (levelNum > unlockLevelNum || levelNum < 1) return;
    engine().store().set(keys::Level, levelNum);
    const std::size_t index = static_cast<std::size_t>(levelNum - 1);
    // A level without an entry in perLevelTargets types an empty text instead of reading past the
    // list.
    if (Typing* typing = need(objectiveText, "objectiveText"))
        typing->Typer(index < perLevelTargets.size() ? perLevelTargets[index] : std::string(), 0.1f);
    // Nothing in this class clears the flag, so one accepted choice holds for as long as this
    // screen exists.
    choicePending_ = true;
    // The screen may be gone when the delay ends; the reference then yields null and no load
    // starts.
    engine::Ref<LevelSelection> self(this);
    engine().tweens().delayedCall(kLoadDelay, [self] {
        if (LevelSelection* screen = self.get()) screen->ShowLoading();
    });
}

void LevelSelection::ShowLoading() { startLoadOf(loadingleadtoGP, "loadingleadtoGP", scene_names::GamePlay); }

void LevelSelection::BackButton() {
    startLoadOf(loadingbacktoVS, "loadingbacktoVS", scene_names::VehicleSelection);
}

void LevelSelection::startLoadOf(engine::Ref<engine::SceneObject>& panel, const char* panelName,
                                 const char* scene) {
    if (engine::SceneObject* p = need(panel, panelName)) p->setActive(true);
    LoadingManager* loading = need(LoadingManager::instance, "LoadingManager.instance");
    if (!loading) return;
    loading->startRoutine(loading->LoadAsynchronously(scene));
}

void LevelSelection::RateUs(const std::string& RateUsText) {
    if (engine::Platform* platform = need(engine().services().platform, "platform"))
        platform->openUrl(RateUsText);
}

void LevelSelection::OnFreeCash() {
    isFreeCash = true;
    if (engine::SceneObject* panel = need(freeCashPanel, "freeCashPanel")) panel->setActive(true);
}

void LevelSelection::OnFreeCashNoThanks() {
    isFreeCash = false;
    if (engine::SceneObject* panel = need(freeCashPanel, "freeCashPanel")) panel->setActive(false);
}

void LevelSelection::OnWatchVideo() {
    // On false the offer stays open, and the back key or OnFreeCashNoThanks() can still close it.
    if (watchFreeCashVideo(*this)) OnFreeCashNoThanks();
}

void LevelSelection::setPulse(int index, bool on) {
    // LoadLevel() calls this before its own range check, so level 0 arrives as -1 and is dropped
    // here.
    if (index < 0 || index >= static_cast<int>(levelsHolder.size())) return;
    engine::Button* button = levelsHolder[static_cast<std::size_t>(index)].get();
    if (!button) return;
    if (BubbleFast* pulse = button->object().get<BubbleFast>()) pulse->setEnabled(on);
}

void LevelSelection::slidePage(int index, float x, float duration) {
    if (index < 0 || index >= static_cast<int>(chapterNum.size())) return;
    engine::SceneObject* page = chapterNum[static_cast<std::size_t>(index)].get();
    if (!page) return;
    // A page slides one way at a time: an arrow pressed while it still comes in takes over.
    auto running = pageTweens_.find(index);
    if (running != pageTweens_.end()) engine().tweens().cancel(running->second);
    pageTweens_[index] = engine::slideTo(engine().tweens(), *page, engine::Vec3(x, 0.f, 0.f), duration).id();
}
