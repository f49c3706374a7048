#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"

namespace engine {
class Text;
}

// Types a message into the UI text on its own object, one 16-bit text unit per step after a
// start delay, and erases it again. Typing and Typing1 are this, with their own defaults.
class Typewriter : public engine::Behaviour {
public:
    std::string message = "Hello World";
    engine::Ref<engine::Text> textComp;
    float startdelay = 2.f;     // seconds of game time before typing starts
    float typingDelay = 0.01f;  // seconds of game time after each step

    void awake() override;
    // Sets the message and start delay and starts TypeIn; returns at once. A second call
    // while typing runs a second routine beside the first.
    void Typer(std::string msg, float startTime);
    // Types the message one character at a time after `startdelay`; start() runs it.
    engine::Routine TypeIn();
    // Erases the message one character at a time; no caller in this build.
    engine::Routine TypeOff();

protected:
    // After the last step of TypeIn.
    virtual void afterTypeIn() {}
};
