/*
 * Checks the typewriter text: typing a message letter by letter after a delay, erasing it, and
 * changing it midway. The fixture records each new text with its time by polling the text's
 * revision once a frame, so a test can compare the whole sequence. Counting the running routines
 * shows whether the typing has really ended.
 */
#include "game/effects/typing.h"

#include <string>
#include <vector>

#include "effects_fixture.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/effects/typing1.h"

namespace {

struct TypingTest : EffectsFixture {
    engine::SceneObject& obj = scene().create("Objective");
    engine::Text& text = obj.add<engine::Text>();
    std::vector<std::string> states;
    std::vector<double> times;
    unsigned seen = 0;

    TypingTest() { text.setText("old"); }
    // Notes the text if it changed since the last look, with the game time.
    void note() {
        // At most one state is recorded per call, so several changes within one frame would show
        // up as the last one only.
        if (text.revision() == seen) return;
        seen = text.revision();
        states.push_back(text.text());
        times.push_back(engine.time().time);
    }
    void watch(int n) {
        for (int i = 0; i < n; ++i) {
            engine.runFrame(kFrame);
            note();
        }
    }
};

TEST_F(TypingTest, HelloWorldPassesThroughTwelveStatesAfterTheStartDelay) {
    // Marks "old" as already seen, so the list begins with what the behaviour writes.
    seen = text.revision();
    auto& typing = obj.add<Typing>();
    EXPECT_EQ(typing.textComp.get(), &text);
    typing.startRoutine(typing.TypeIn());
    watch(200);
    // The empty text plus one state for each of the 11 characters, which puts "Hello" at index 5.
    ASSERT_EQ(states.size(), 12u);
    EXPECT_EQ(states.front(), "");
    EXPECT_EQ(states[5], "Hello");
    EXPECT_EQ(states.back(), "Hello World");
    EXPECT_GE(times.front(), 2.0);
    EXPECT_GE(times.back() - times.front(), 11 * 0.01 - 1e-6);
    EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(TypingTest, TyperSetsMessageAndDelayAndAnEmptyMessageClearsTheTextOnce) {
    seen = text.revision();
    auto& typing = obj.add<Typing>();
    typing.Typer("", 0.1f);
    EXPECT_EQ(typing.message, "");
    EXPECT_FLOAT_EQ(typing.startdelay, 0.1f);
    watch(30);
    EXPECT_EQ(states, std::vector<std::string>{""});
}

TEST_F(TypingTest, MessageShortenedWhileTypingEndsEarly) {
    auto& typing = obj.add<Typing>();
    typing.Typer("Deliver the passengers", 0.f);
    watch(5);
    // The message is swapped while typing is under way, so its length has to be read afresh at
    // each step for the routine to stop after "Deliver".
    typing.message = "Deliver";
    watch(60);
    EXPECT_EQ(text.text(), "Deliver");
    EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(TypingTest, TypeOffErasesLastCharacterFirst) {
    auto& typing = obj.add<Typing>();
    typing.message = "abc";
    // The full "abc" is written inside startRoutine, before any frame runs; without the note()
    // that follows it, "ab" would overwrite it unseen.
    seen = text.revision();
    typing.startRoutine(typing.TypeOff());
    note();  // the first step runs at once
    watch(10);
    EXPECT_EQ(states, (std::vector<std::string>{"abc", "ab", "a", ""}));
}

TEST_F(TypingTest, Typing1WaitsSevenSecondsAfterTypingAndLeavesTheText) {
    auto& typing = obj.add<Typing1>();
    EXPECT_FLOAT_EQ(typing.typingDelay, 0.001f);
    typing.Typer("Go", 0.f);
    watch(10);
    EXPECT_EQ(text.text(), "Go");
    EXPECT_EQ(engine.routines().running(), 1u);  // clearText
    // Together with the 10 frames before, this makes about 7.17 s, enough for the 7 s wait to run
    // out; the routine then ends without touching the text.
    watch(7 * 60);
    EXPECT_EQ(engine.routines().running(), 0u);
    EXPECT_EQ(text.text(), "Go");
}

}  // namespace
