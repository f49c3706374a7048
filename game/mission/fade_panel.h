#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class BoxCollider;
class Image;
class Rigidbody;
class SceneObject;
}  // namespace engine

class BusCameraConfig;
class GameManager;
class HoodScript;

// What the four cut-scene panels share: each time its panel is switched on, the panel's image
// fades in, and 2.5 s of game time later the behaviour carries out its own steps in one go.
class FadePanel : public engine::Behaviour {
public:
    engine::Ref<engine::Image> splashImage;
    float timeforfadeIn = 0.5f;   // seconds, transparent to opaque
    float timeforfadeOut = 0.5f;  // seconds, opaque to transparent

    void onEnable() override;
    // Starts the fade-in; the first panel of each pair also holds the HUD here.
    virtual void FadeInFun();
    // Waits, then runs the panel's steps and fades it out; onEnable() runs it.
    engine::Routine FadeOut();

    static constexpr float kWait = 2.5f;  // game seconds from the panel's start to its steps

    // A player's skip: the steps run now if the wait is not over. Their effects are the same
    // as after the wait; only the waiting is cut short.
    void hurry();
    bool stepsDone() const { return stepsDone_; }
    // A skip goes on to the next panel at once instead of after the delay; false when this
    // panel switches on no other or has already done so.
    bool handOverNow();

protected:
    // The behaviour's steps after the wait.
    virtual void steps() = 0;
    // Switches on the next panel (the callback of the delayed call kept in handOverCall).
    virtual void handOver() {}
    int handOverCall = 0;  // the tween id of that delayed call, 0 for none

    void fadeOutImage();
    HoodScript* hud() const;
    GameManager* manager() const;
    BusCameraConfig* rig() const;
    engine::SceneObject* parkingPoint() const;
    // Passenger i (0, 1, 2) of the current parking point's group, or nullptr with a log line.
    engine::SceneObject* passenger(int i) const;
    engine::Rigidbody* busBody() const;
    engine::BoxCollider* busBox() const;
    void makeBusSolid() const;
    void releaseBus() const;
    void showControls() const;
    // Side camera off, driving camera on, the door shut at once.
    void backToDriving() const;
    void setDoorSwinging(bool swinging) const;
    void setMainCamera(bool enabled) const;
    void setSideCamera(bool on) const;
    void setPanel(engine::Ref<engine::Image> HoodScript::*panel, bool on) const;

private:
    RoutineId wait_ = 0;
    bool stepsDone_ = false;
};
