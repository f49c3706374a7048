/*
 * Runs the garage menu, where the player browses, buys and picks a bus. start() prepares the
 * screen and slides the buttons in; update() then refreshes the coins, arrows, and lock and buy
 * state each frame from the store and activeObjectIdx. The button handlers therefore mostly change
 * the index or the store and let the next frame show the result. Each panel opened by a handler
 * has a flag beside it, which the back key uses to decide what to close.
 */
#include "game/menus/car_change.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/store/store.h"
#include "engine/tween/slide.h"
#include "engine/tween/tweener.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_loader.h"
#include "game/content/bus_catalog.h"
#include "game/effects/cash_text.h"
#include "game/menus/free_cash_video.h"
#include "game/shell/keys.h"
#include "game/shell/loading_manager.h"
#include "game/shell/scene_names.h"

namespace {
constexpr float kSlideSeconds = 0.5f;
}  // namespace

// Empty references are passed over without a report, so a button or panel that is not assigned
// does no harm here.
void CarChange::setShown(engine::Ref<engine::SceneObject>& target, bool shown) {
    if (engine::SceneObject* o = target.get()) o->setActive(shown);
}

void CarChange::start() {
    if (AdsLoader* ads = need(AdsLoader::instance, "AdsLoader.instance")) ads->HideBanner();
    engine::Store& store = engine().store();
    // The prompt appears at each start until one of the privacy handlers stores FirstTime as 1.
    if (engine::SceneObject* prompt = need(PrivacyPolicyPanel, "PrivacyPolicyPanel"))
        prompt->setActive(store.get(keys::FirstTime) == 0);
    if (engine::Audio* audio = engine().services().audio) audio->setVolume(1.f);
    if (engine::Platform* platform = need(engine().services().platform, "platform"))
        platform->setSleepTimeout(engine::Platform::kNeverSleep);
    engine().time().timeScale = 1.f;
    isLocked = false;
    store.set(keys::Vehicle1, 1);
    startRoutine(wait());
}

void CarChange::slideIn(engine::Ref<engine::SceneObject>& target) {
    if (engine::SceneObject* o = target.get()) engine::slideIn(engine().tweens(), *o, kSlideSeconds);
}

// The waits add up: the privacy button and arrows start at 0.3 s, moreGamebtn at 0.9 s and playBtn
// at 1.2 s. A slide lasts 0.5 s, so some of them overlap.
engine::Routine CarChange::wait() {
    slideIn(ratebtn);
    co_await engine::seconds(0.3f);
    slideIn(privacyPolicybtn);
    slideIn(leftbtn);
    slideIn(rightbtn);
    co_await engine::seconds(0.6f);
    slideIn(moreGamebtn);
    co_await engine::seconds(0.3f);
    slideIn(playBtn);
}

void CarChange::update() {
    engine::Store& store = engine().store();
    if (engine::Text* coins = totalCoin.get()) coins->setText(cashText(store.get(keys::TotalEarning)));
    setLeftRightButtons(activeObjectIdx, 0, static_cast<int>(carList.size()) - 1);

    if (engine().input().backKeyDown()) {
        // Adding the flags gives the number of open panels. Only with none open does the back key
        // ask about leaving the game.
        const int open = int(IsExit) + int(isSettingsPanel) + int(isPrivacyPolicy) + int(IsFreeCash);
        if (open == 0) {
            OnExit();
        } else if (open == 1) {
            if (IsExit) NOExit();
            if (isSettingsPanel) OnSettingOFF();
            // Closes the panel without touching FirstTime, unlike OnPrivacyPolicyOFF(), so going
            // back does not count as an answer to the first prompt.
            if (isPrivacyPolicy) {
                isPrivacyPolicy = false;
                setShown(PrivacyPolicyPanel, false);
            }
            if (IsFreeCash) OnFreeCashOFF();
        }
        // Two or more open at once: the key cannot tell which one is meant.
    }
    CheckStatusofVehicles();
}

// Disables the arrow that would step past an end: for a range of 0 to 5, index 0 leaves only the
// right arrow usable and index 5 only the left. LeftFun() and RightFun() do not check the index
// themselves; they rely on this.
void CarChange::setLeftRightButtons(int number, int min, int max) {
    engine::Button* l = leftButton.get();
    engine::Button* r = rightButton.get();
    if (number != min && number != max) {
        if (l) l->interactable = true;
        if (r) r->interactable = true;
    }
    if (number == min) {
        if (r) r->interactable = true;
        if (l) l->interactable = false;
    }
    if (number == max) {
        if (r) r->interactable = false;
        if (l) l->interactable = true;
    }
}

void CarChange::CheckStatusofVehicles() {
    const int idx = activeObjectIdx;
    if (idx < 0 || idx >= content::kBusCount) return;
    // The ownership keys count buses from 1 and the index from 0, so index 2 reads
    // vehicleOwned(3).
    const bool owned = engine().store().get(keys::vehicleOwned(idx + 1)) != 0;
    // NextBtnFun() tests this flag instead of the store, so it has to be refreshed whenever the
    // shown bus or its ownership changes; running every frame takes care of both.
    isLocked = !owned;
    setShown(buybtn, !owned);
    setShown(playBtn, owned);
    // The sixth bus follows the rule of buses 2 to 5.
    for (int i = 0; i < content::kBusCount && i < static_cast<int>(lockList.size()); ++i)
        setShown(lockList[static_cast<std::size_t>(i)], i == idx && idx >= 1 && !owned);
}

// Hides every bus and its details before showing one, so no caller needs to know which was shown
// before. An index outside the lists leaves them all hidden. The details are checked separately
// because that list may be shorter than carList.
void CarChange::showBus(int index) {
    for (std::size_t i = 0; i < carList.size(); ++i) {
        setShown(carList[i], false);
        if (i < car_details.size()) setShown(car_details[i], false);
    }
    if (index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    if (i < carList.size()) setShown(carList[i], true);
    if (i < car_details.size()) setShown(car_details[i], true);
}

void CarChange::LeftFun() {
    activeObjectIdx -= 1;
    showBus(activeObjectIdx);
}

void CarChange::RightFun() {
    activeObjectIdx += 1;
    showBus(activeObjectIdx);
}

void CarChange::UnlockBus() {
    const int idx = activeObjectIdx;
    engine::Store& store = engine().store();
    // Index 0 is left out, so the first bus cannot be bought, and a bus without an entry in
    // vehiclesPrices ends at the message below.
    const bool priced = idx >= 1 && idx <= 5 && static_cast<std::size_t>(idx) < vehiclesPrices.size();
    if (priced) {
        const int price = vehiclesPrices[static_cast<std::size_t>(idx)];
        const int total = store.get(keys::TotalEarning);
        // Testing ownership as well as cash keeps a second press from charging twice. With 5000 in
        // cash and a price of 3000, the purchase leaves 2000 and sets the key to 1.
        if (total >= price && store.get(keys::vehicleOwned(idx + 1)) == 0) {
            store.set(keys::TotalEarning, total - price);
            store.set(keys::vehicleOwned(idx + 1), 1);
            if (static_cast<std::size_t>(idx) < lockList.size())
                setShown(lockList[static_cast<std::size_t>(idx)], false);
            return;
        }
    }
    engine::SceneObject* message = need(insuficientCash, "insuficientCash");
    if (!message) return;
    message->setActive(true);
    engine().tweens().punchScale(*message, engine::Vec3(1.5f, 1.5f, 0.f), 1.f);
    // Each message gets its full time: an earlier message's timer must not hide this one.
    engine().tweens().cancel(messageTimer);
    // The timer may fire after this menu is gone, so the callback holds a reference that it tests
    // first, not a bare this.
    engine::Ref<CarChange> self(this);
    auto hide = [self] {
        if (CarChange* garage = self.get()) garage->OKFun();
    };
    messageTimer = engine().tweens().delayedCall(kMessageSeconds, hide).id();
}

void CarChange::OKFun() { setShown(insuficientCash, false); }

void CarChange::NextBtnFun() {
    if (isLocked) return;
    setShown(loadingtogameplay, true);
    if (LoadingManager* loading = need(LoadingManager::instance, "LoadingManager.instance"))
        loading->LoadLevel(scene_names::LevelSelection);
    // Saved counting from 1, like the ownership keys: the bus at index 0 is stored as 1.
    engine().store().set(keys::Vehicle, activeObjectIdx + 1);
    if (AdsLoader* ads = need(AdsLoader::instance, "AdsLoader.instance")) ads->MainMenu_Ads();
}

// The flag and the panel must change together here and in the other open and close handlers,
// because update() looks only at the flags when the back key is pressed.
void CarChange::OnExit() {
    IsExit = true;
    setShown(ExitPanel, true);
}

void CarChange::NOExit() {
    IsExit = false;
    setShown(ExitPanel, false);
}

void CarChange::YesExit() {
    IsExit = false;
    if (engine::Platform* platform = need(engine().services().platform, "platform")) platform->quit();
}

void CarChange::OnPrivacyPolicy() {
    isPrivacyPolicy = true;
    setShown(PrivacyPolicyPanel, true);
}

void CarChange::OnPrivacyPolicyOFF() {
    isPrivacyPolicy = false;
    engine().store().set(keys::FirstTime, 1);
    setShown(PrivacyPolicyPanel, false);
}

// Opening the page also answers the first prompt: FirstTime is stored, so start() will not show
// the prompt again.
void CarChange::OnPrivacyPolicyON() {
    isPrivacyPolicy = false;
    engine().store().set(keys::FirstTime, 1);
    openSettingUrl("PrivacyPolicyUrl", "privacy page");
}

// The address comes from the settings, and an empty one is logged instead of being handed to the
// platform. The page argument only words that warning.
void CarChange::openSettingUrl(const char* setting, const char* page) {
    const std::string url = engine().settings().getString(setting);
    if (url.empty()) {
        engine().log().warning(std::string("No setting ") + setting + ": " + page + " not opened");
        return;
    }
    if (engine::Platform* platform = need(engine().services().platform, "platform")) platform->openUrl(url);
}

void CarChange::OnRateUs() {
    // On Android the market scheme opens the store app at the page of the given identifier.
    if (engine::Platform* platform = need(engine().services().platform, "platform"))
        platform->openUrl("market://details?id=" + platform->appIdentifier());
}

void CarChange::OnMoreGame() { openSettingUrl("DeveloperPageUrl", "developer page"); }

void CarChange::OnFreeCash() {
    IsFreeCash = true;
    setShown(FreeCashPanel, true);
}

void CarChange::OnFreeCashOFF() {
    IsFreeCash = false;
    setShown(FreeCashPanel, false);
}

void CarChange::OnWatchVideo() {
    // The panel closes only when the call returns true; otherwise it stays open and the player can
    // press again.
    if (watchFreeCashVideo(*this)) OnFreeCashOFF();
}

void CarChange::OnSetting() {
    isSettingsPanel = true;
    startRoutine(Onwait());
    setShown(settingPanel, true);
}

// The arrow leads and the panel follows 0.3 s later, while the arrow's 0.5 s slide is still
// running.
engine::Routine CarChange::Onwait() {
    slideIn(arrow);
    co_await engine::seconds(0.3f);
    slideIn(stngPanel);
}

void CarChange::OnSettingOFF() {
    isSettingsPanel = false;
    setShown(settingPanel, false);
}
