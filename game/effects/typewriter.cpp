/*
 * Types and erases through routines that show a prefix of the message, one unit longer or shorter
 * at each step.
 */
#include "game/effects/typewriter.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "engine/ui/text_units.h"

void Typewriter::awake() { textComp = object().get<engine::Text>(); }

void Typewriter::Typer(std::string msg, float startTime) {
    message = std::move(msg);
    startdelay = startTime;
    startRoutine(TypeIn());
}

engine::Routine Typewriter::TypeIn() {
    co_await engine::seconds(startdelay);
    // The length is read afresh at every step: a message changed while typing is followed.
    for (std::size_t i = 0; i <= engine::textUnitCount(message); ++i) {
        // Looked up again after every wait; a missing text ends the routine here, so afterTypeIn()
        // is not reached.
        engine::Text* text = need(textComp, "text to type into");
        if (!text) co_return;
        text->typing = message;
        text->setText(engine::textUnitPrefix(message, i));
        co_await engine::seconds(typingDelay);
    }
    afterTypeIn();
}

engine::Routine Typewriter::TypeOff() {
    // The test compares before it decrements, so the unsigned index stops cleanly at 0: three
    // units give 3, 2, 1, 0.
    for (std::size_t i = engine::textUnitCount(message) + 1; i-- > 0;) {
        engine::Text* text = need(textComp, "text to erase");
        if (!text) co_return;
        text->typing = message;
        text->setText(engine::textUnitPrefix(message, i));
        co_await engine::seconds(typingDelay);
    }
}
