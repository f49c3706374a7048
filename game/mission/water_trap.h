#pragma once
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine

// On the water surface's trigger volume. A bus falling in hides the controls, stops the chase
// camera and the water's own collider, and opens the rewind offer (HoodScript.savemeImage)
// whose image fills as a countdown. The offer's rewind control calls
// TimeBody::StartRewindGP(); once that rewind has run its course the offer closes and the
// camera and the water are armed again, with the bus standing on the pose it was given back. A
// countdown that fills without a rewind fails the mission; a held HUD holds the countdown.
// Once a rewind starts (the offer's answer) the countdown stops and the answers are hidden.
class WaterTrap : public engine::Behaviour {
public:
    // Seconds of game time the offer stays open. Keep it well under TimeBody::recordTime, so
    // that a late rewind still reaches back to before the fall.
    float offerTime = 3.f;
    // The offer's buttons, hidden while the rewind runs, and the seconds left beside the ring.
    std::vector<engine::Ref<engine::SceneObject>> answers;
    engine::Ref<engine::Text> secondsText;

    void onTriggerEnter(engine::Collider& other) override;
    void update() override;
    // The rewind control's click, and the video button's answer: starts the rewind at once
    // (TimeBody::StartRewindGP); with the offer open its countdown stops and its answers hide.
    void rewind();

    enum class State { Armed, Offer, Rewinding, Drowned };
    State state() const { return state_; }

private:
    void fall();
    void rewound();
    void drowned();
    void countdown();
    void answered();
    void showAnswers(bool shown);

    State state_ = State::Armed;
    float elapsed_ = 0.f;
};

// Scene builders: puts a WaterTrap on the water object (which carries the trigger collider) and,
// when given, binds the rewind control's click to WaterTrap::rewind().
WaterTrap& addWaterTrap(engine::SceneObject& water, engine::Button* rewindControl = nullptr);
