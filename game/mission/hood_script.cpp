/*
 * Runs the level clock and the passenger clock, shows them with their warnings, and ends the
 * mission. Each frame update runs gameCalculation and then reads the back key and the keyboard
 * shortcuts. gameCalculation stands still while isPause is set; otherwise it counts down, and when
 * one of its end conditions holds, writeOutcome saves the result to the store and loads the result
 * scene, where GameOver and FailureCard read it. The passenger clock runs only while picDone is
 * set and, when it runs out, leads through Goaway1 to the offer of more time.
 */
#include "game/mission/hood_script.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/post_processing.h"
#include "engine/store/store.h"
#include "engine/tween/slide.h"
#include "engine/tween/tweener.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/driving_controls.h"
#include "game/effects/bubble_effect.h"
#include "game/effects/sound_caption.h"
#include "game/mission/game_manager.h"
#include "game/mission/ray_cast_controller_script.h"
#include "game/shell/keys.h"
#include "game/shell/listener_volume.h"
#include "game/shell/scene_names.h"

namespace {
constexpr engine::Vec4 kWhite{1.f, 1.f, 1.f, 1.f};

void setPulse(engine::Text* text, bool on) {
    if (!text) return;
    if (auto* pulse = text->object().get<bubbleEffect>()) pulse->setEnabled(on);
}
}  // namespace

std::string HoodScript::clockText(float seconds) {
    // Rounded to the millisecond. Above a minute the whole minutes and two-digit seconds, in
    // five characters (" 9:59", "10:30"); a minute or less, the two-digit seconds.
    long long ms = std::llround(static_cast<double>(seconds) * 1000.0);
    if (ms < 0) ms = 0;
    // 75.2 s is 75200 ms, so 1 minute and 15 seconds give " 1:15"; 42.7 s gives " 42 Sec".
    const long long whole = ms / 1000;
    const int secs = static_cast<int>(whole % 60);
    const long long mins = whole / 60;
    char buf[32];
    if (ms > 60000)
        std::snprintf(buf, sizeof buf, "%2lld:%02d", mins, secs);
    else
        std::snprintf(buf, sizeof buf, " %02d Sec", secs);
    return buf;
}

std::string HoodScript::passengerClockText(float seconds) {
    return std::to_string(static_cast<int>(std::trunc(seconds))) + " sec to Drop";
}

void HoodScript::awake() {
    becomeInstance();
    // The last mission's earnings can still be in the store, as the result screen reads them
    // without clearing them.
    engine().store().set(keys::Earning, 0);
    applySoundSetting();
    if (auto* platform = engine().services().platform)
        platform->setSleepTimeout(engine::Platform::kNeverSleep);
}

void HoodScript::start() {
    invoke("OnBanner", 5.f, [this] { OnBanner(); });
    if (auto* platform = engine().services().platform; platform && platform->isPhone())
        engine::DrivingControls::setSource(engine::InputSource::OnScreen);
    setListenerVolume(1.f);
    gameManagerObj = object().scene().findBehaviour<GameManager>();
    raycastObj = object().scene().findBehaviour<RayCastControllerScript>();
    // The time scale belongs to the engine rather than to this scene, so it is set here whatever
    // the scene before left.
    setTimeScale(1.f);
    const int level = engine().store().get(keys::Level);
    // Level k uses entry k - 1. Outside the list mytime keeps its value, and at the default 0 the
    // first update already finds the time used up.
    if (level >= 1 && level <= static_cast<int>(missionTimes.size()))
        mytime = static_cast<float>(missionTimes[static_cast<std::size_t>(level - 1)]);
    else
        reportMissing("mission time of level " + std::to_string(level));
    CheckQualityLevel();
}

void HoodScript::update() {
    // While the player drives the arrows steer; the buttons take them while the HUD is held.
    engine().ui().focus().enabled = isPause || isExit;
    gameCalculation();
    handleBackKey();
    // The horn and pause buttons' keys on a keyboard or pad, while the player drives.
    if (!isPause && engine().input().keyDown(engine::Key::H)) HornFun();
    if (!isPause && !isExit && engine().input().keyDown(engine::Key::P)) pauseFunction();
}

void HoodScript::gameCalculation() {
    if (isPause) return;
    const float dt = engine().time().deltaTime;
    if (auto* earning = need(passengerEarning, "passengerEarning"))
        earning->setText(std::to_string(engine().store().get(keys::Earning)) + "xp");

    if (picDone) {
        passengerTime -= dt;
        if (auto* text = need(passengerDropTime, "passengerDropTime"))
            text->setText(passengerClockText(passengerTime));
        // The text truncates, so the warning starts as soon as it reads 10: 10.98 shows as "10 sec
        // to Drop".
        if (passengerTime < 11.f) {
            if (auto* text = need(passengerDropTime, "passengerDropTime")) {
                setPulse(text, true);
                text->colour = warningColour;
            }
            if (auto* icon = passengerWarningIcon.get()) icon->setActive(true);
            if (passengerTime <= 0.f) {
                // Clearing picDone ends this block, so the banner and the timed call start once
                // and not on each following frame.
                picDone = false;
                if (auto* banner = need(passengerlost, "passengerlost"))
                    engine::slideIn(engine().tweens(), *banner);
                invoke("Goaway1", 2.f, [this] { Goaway1(); });
            }
        }
    }

    mytime -= dt;
    remianingTime = std::llround(static_cast<double>(mytime) * 1000.0);
    if (auto* text = need(timeText, "timeText")) text->setText(clockText(mytime));
    if (mytime <= 11.f) {
        if (auto* text = need(timeText, "timeText")) {
            setPulse(text, true);
            text->colour = warningColour;
        }
        if (auto* warning = need(timeWarning, "timeWarning")) {
            // The caption goes with the frame that starts the warning, not with every later one,
            // so this test must come before setActive(true).
            if (!warning->object().activeSelf())
                if (auto* c = captions.get()) c->Show("[Warning beeps: time is running out]");
            warning->object().setActive(true);
        }
        if (auto* icon = need(clockWarningIcon, "clockWarningIcon")) icon->setActive(true);
    }

    // The clock decides only when neither flag is set: at -0.01 with only endPosition set the
    // level is complete, and with only gameOver set it is a crash with failReason.
    if (mytime <= 0.f && !endPosition && !gameOver)
        writeOutcome(keys::kTimeUp, true, keys::kOutOfTime);
    else if (endPosition && !gameOver)
        writeOutcome(keys::kLevelComplete, false, "");
    else if (gameOver && !endPosition)
        writeOutcome(keys::kCrash, true, failReason);
}

void HoodScript::fail(const char* reason) {
    if (!gameOver) failReason = reason;
    gameOver = true;
}

void HoodScript::writeOutcome(const char* outcome, bool clearEarning, const std::string& reason) {
    auto& store = engine().store();
    // GameOver adds the stored earnings to the total cash, so a failed mission has to hand over 0.
    if (clearEarning) store.set(keys::Earning, 0);
    // Truncation toward zero makes 42.7 s into 42, and a clock just past its end, such as -0.01,
    // into 0.
    store.set(keys::Time, static_cast<int>(std::trunc(mytime)));
    store.set(keys::GameOver, outcome);
    store.set(keys::FailReason, reason);
    // The load comes last because the result scene reads these keys when it starts.
    engine().scenes().loadScene(scene_names::GameOver);
}

void HoodScript::CheckQualityLevel() {
    auto* camera = need(mainCamera, "mainCamera");
    if (!camera) return;
    auto* post = need(camera->object().get<engine::PostProcessing>(), "post-processing of the main camera");
    if (!post) return;
    post->setEnabled(engine().store().get(keys::Quality) == 2);
}

// Undoes what the low-time warning changed: the icon, the colour and the scale a pulse may have
// left part-way. passengerTime and picDone are not touched.
void HoodScript::ResetPassengerTimeText() {
    if (auto* icon = passengerWarningIcon.get()) icon->setActive(false);
    auto* text = need(passengerDropTime, "passengerDropTime");
    if (!text) return;
    text->colour = kWhite;
    text->transform().setLocalScale(engine::Vec3(1.f));
    engine().tweens().stopAll(text->object());
}

void HoodScript::playOnce(const std::string& clip) {
    if (auto* s = need(source, "source")) s->playOneShot(clip, 1.f);
}
void HoodScript::DollarFun() {
    playOnce(dollarEffect);
    if (auto* c = captions.get()) c->Show("[Coin: fare paid]");
}
void HoodScript::ClickFun() { playOnce(buttonclick); }
void HoodScript::HornFun() {
    playOnce(hornEffect);
    if (auto* c = captions.get()) c->Show("[Horn]");
}

void HoodScript::Goaway() {
    cancelInvoke("Goaway");
    if (auto* banner = need(passengermissed, "passengermissed")) engine::slideOut(engine().tweens(), *banner);
}

void HoodScript::Goaway1() {
    if (auto* banner = need(passengerlost, "passengerlost")) engine::slideOut(engine().tweens(), *banner);
    if (auto* offer = need(TimeUpPanel, "TimeUpPanel")) offer->setActive(true);
    // Holding the HUD stops the level clock while the offer is open; update also gives the buttons
    // the focus for as long as this is set.
    isPause = true;
    cancelInvoke("Goaway1");
}

void HoodScript::GameOverFun() {
    cancelInvoke("GameOverFun");
    gameOver = true;
}

void HoodScript::Wait() { gameOver = true; }

void HoodScript::WaitNONet() {
    if (auto* notice = need(noVideo, "noVideo")) notice->setActive(false);
}

void HoodScript::MakeDecionOnPassengerMissed() {
    if (auto* manager = need(GameManager::instance, "GameManager")) manager->RandomParkingFunction();
    if (auto* text = need(passengerDropTime, "passengerDropTime")) {
        setPulse(text, false);
        text->colour = kWhite;
        text->setText("00:00 sec");
    }
    if (auto* pulse = bubbleEffect::instance.get()) engine().tweens().cancel(pulse->id);
}

// Reloads the scene it runs in, by its build index, after a wait of 2 seconds.
engine::Routine HoodScript::waitforLevelLoad() {
    co_await engine::seconds(2.f);
    engine().scenes().loadScene(object().scene().buildIndex());
}

// The volume is the audio service's own, not one source's; without that service the call does
// nothing.
void HoodScript::setListenerVolume(float volume) {
    if (auto* audio = engine().services().audio) audio->setVolume(volume);
}

void HoodScript::applySoundSetting() { shell::applySoundToListener(engine()); }

void HoodScript::setTimeScale(float scale) { engine().time().timeScale = scale; }
