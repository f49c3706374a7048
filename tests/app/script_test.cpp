/*
 * Covers test scripts from text to outcome. The parser tests turn text into commands or into one
 * error line that names the place. The file tests add the refusals that come from reading a script
 * off the disk. The runner tests then play commands against a real engine, one step before each
 * frame, with RecordingActions answering for the game's controls and screen. Failure messages are
 * compared to the letter, because they are what a script's writer has to work from.
 */
#include "app/script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "app/script_runner.h"
#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"

namespace {

TEST(ScriptParser, ReadsEveryCommandAndCondition) {
    // A raw string, so backslashes and quotes reach the parser as they would from a file. The text
    // starts with a comment, which yields no command but still counts as a line.
    const std::string text = R"(# a comment
wait 2.5
wait-until scene == "Game Over" 30
wait-until int UnlockedLevel >= 2
expect string GameOver == "Level # Complete"   # quoted hash is text
click "Canvas/Garage/Next Button"
press Canvas/Controls/Gas
release Canvas/Controls/Gas
key Escape
key-down Up
key-up Up
drive 1 -0.5 0
autopilot on
expect active Canvas/HUD
expect inactive Canvas/Pause
expect text Canvas/HUD/Cash == "250xp"
expect interactable Canvas/Result/Next
expect log contains "SelfCrossPromo: \"x\""
screenshot out.png
)";
    std::string error;
    auto s = app::parseScript(text, error);
    ASSERT_TRUE(s) << error;
    // Stops here if the count is wrong, since the checks below index into the list.
    ASSERT_EQ(s->size(), 18u);
    const auto& c = *s;
    EXPECT_DOUBLE_EQ(c[0].seconds, 2.5);
    EXPECT_EQ(c[1].condition.subject, "Game Over");
    EXPECT_DOUBLE_EQ(c[1].seconds, 30);
    EXPECT_DOUBLE_EQ(c[2].seconds, 60);  // the default time-out
    EXPECT_EQ(c[2].condition.op, ">=");
    EXPECT_EQ(c[2].condition.number, 2);
    EXPECT_EQ(c[3].condition.text, "Level # Complete");
    EXPECT_EQ(c[4].argument, "Canvas/Garage/Next Button");
    EXPECT_EQ(c[4].line, 6);
    EXPECT_FLOAT_EQ(c[10].steer, -0.5f);
    EXPECT_TRUE(c[11].on);
    // The parser turns \" inside quotes into a plain quote, so the quoted text does not end there.
    EXPECT_EQ(c[16].condition.subject, "SelfCrossPromo: \"x\"");
}

TEST(ScriptParser, NamesTheLineOfAMistake) {
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"wait", "line 1: wait takes 1 argument"},
        {"\n\nfly away", "line 3: unknown command fly"},
        {"expect int Level ~ 3", "line 1: unknown comparison ~"},
        {"drive 2 0 0", "line 1: drive values must be numbers in -1..1"},
        {"expect scene == \"Open", "line 1: unclosed quote"},
        {"expect active A B", "line 1: unexpected words after the condition"},
    };
    for (auto& [text, message] : bad) {
        std::string error;
        EXPECT_FALSE(app::parseScript(text, error)) << text;
        EXPECT_EQ(error, message);
    }
}

// A value that is not a number in range is refused where it is written, not carried into the
// mission (a NaN steering stays NaN for good).
TEST(ScriptParser, RefusesValuesThatAreNotNumbersInRange) {
    // Some of these are numbers to a looser reader: "0x10" would be 16 in hexadecimal, and the
    // time limit turns away 90000 though it is well formed. The 20-digit value in the last case
    // does not fit in 64 bits and is refused instead of being clamped or wrapped.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"wait nan", "line 1: wait takes seconds from 0 to 86400"},
        {"wait inf", "line 1: wait takes seconds from 0 to 86400"},
        {"wait -1", "line 1: wait takes seconds from 0 to 86400"},
        {"wait 90000", "line 1: wait takes seconds from 0 to 86400"},
        {"wait 0x10", "line 1: wait takes seconds from 0 to 86400"},
        {"wait-until scene == \"Game Over\" nan", "line 1: time-out takes seconds from 0 to 86400"},
        {"drive 0 nan 0", "line 1: drive values must be numbers in -1..1"},
        {"drive inf 0 0", "line 1: drive values must be numbers in -1..1"},
        {"drive 0 0 -nan", "line 1: drive values must be numbers in -1..1"},
        {"expect int Level == 99999999999999999999", "line 1: expected a number, found 99999999999999999999"},
    };
    for (auto& [text, message] : bad) {
        std::string error;
        EXPECT_FALSE(app::parseScript(text, error)) << text;
        EXPECT_EQ(error, message);
    }
    std::string error;
    // The limits themselves are allowed: 86400 seconds, and -1 and 1 for the drive values. The
    // third drive value is the brake.
    auto s = app::parseScript("wait 86400\ndrive -1 1 0.25", error);
    ASSERT_TRUE(s) << error;
    EXPECT_FLOAT_EQ((*s)[1].brake, 0.25f);
}

// Errors print outside bytes escaped and long text cut; a script is read a line at a time
// within its limits.
TEST(ScriptParser, ErrorsAreOneSafeLineAndScriptsHaveLimits) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"fly\x1b[2J\x07", "line 1: unknown command fly\\x1b[2J\\x07"},
        {"key-down " + std::string(300, 'k') + "\nfly" + std::string(300, 'y'),
         "line 2: unknown command fl" + std::string(102, 'y') + "... (319 bytes)"},
        {"wait 1\n" + std::string(5u << 20, 'w'), "line 2: longer than 4096 bytes"},
        {[] {
             std::string big;
             // Each line stays under the 4096-byte limit, so only the total can be refused: 70
             // lines of 4001 bytes are 280070, above 262144.
             for (int i = 0; i < 70; ++i) big += std::string(4000, '#') + "\n";  // 280 kB of comments
             return big;
         }(),
         "larger than 262144 bytes"},
    };
    for (const Case& c : cases) {
        std::string error;
        // Prints only the start of the text, as one case is over 5 MB.
        EXPECT_FALSE(app::parseScript(c.text, error)) << c.text.substr(0, 40);
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptFile, FolderOrMissingFileIsRefused) {
    std::string error;
    EXPECT_FALSE(app::readScript(testing::TempDir(), error));
    EXPECT_EQ(error, "--script takes a script file, not the folder \"" + testing::TempDir() + "\"");
    EXPECT_FALSE(app::readScript(testing::TempDir() + "no-such-script.txt", error));
    EXPECT_EQ(error.rfind("--script takes a script file that can be read", 0), 0u) << error;

    // The process id keeps test processes running at the same time from sharing the file.
    const std::string path = testing::TempDir() + "script-" + std::to_string(::getpid()) + ".txt";
    {
        // The inner block closes the stream, so the text is on disk before it is read back.
        std::ofstream out(path);
        out << "wait 1\nwait nan\n";
    }
    EXPECT_FALSE(app::readScript(path, error));
    EXPECT_EQ(error, "--script " + path + ": line 2: wait takes seconds from 0 to 86400");
    std::remove(path.c_str());
}

// Answers for the game without one: the text of an object is always "250xp", and a screenshot is
// always refused with a reason. A method that returns false says why through its last argument,
// and the runner puts that into its failure message.
struct RecordingActions : app::ScriptActions {
    std::vector<std::string> calls;
    bool pointer(Pointer, engine::SceneObject& t, std::string& why) override {
        calls.push_back("pointer " + t.name());
        // The comma sets the reason and then returns false. The click on the inactive Pause object
        // below fails with exactly these words.
        if (!t.activeInHierarchy()) return why = t.name() + " is inactive", false;
        return true;
    }
    bool text(engine::SceneObject&, std::string& out) override {
        out = "250xp";
        return true;
    }
    bool interactable(engine::SceneObject&) override { return true; }
    bool drive(float t, float, float, std::string&) override {
        calls.push_back("drive " + std::to_string(t));
        return true;
    }
    bool autopilot(bool on, std::string&) override {
        calls.push_back(on ? "autopilot on" : "autopilot off");
        return true;
    }
    bool screenshot(const std::string&, std::string& why) override { return why = "headless", false; }
};

struct RunnerFixture : ::testing::Test {
    engine::Engine engine{engine::Engine::Config{}};
    RecordingActions actions;
    RunnerFixture() {
        engine.log().setEcho(false);
        engine.add(engine::Store::open("", engine.log()));
    }
    // Steps the runner and then runs a frame until the script passes or fails. The step that ends
    // it is not followed by a frame, so the engine's time shows how long the script took. The
    // failure text is written only when the script ends; one still going after maxFrames, about
    // 166 s of game time by default, comes back as Running.
    app::ScriptRunner::Status run(const std::string& text, std::string& failure, int maxFrames = 10000) {
        std::string error;
        auto cmds = app::parseScript(text, error);
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(cmds) << error;
        app::ScriptRunner r(engine, std::move(*cmds), actions);
        for (int i = 0; i < maxFrames; ++i) {
            const auto s = r.step();
            if (s != app::ScriptRunner::Status::Running) {
                failure = r.failure();
                return s;
            }
            engine.runFrame(1.f / 60);
        }
        return app::ScriptRunner::Status::Running;
    }
};

TEST_F(RunnerFixture, WaitsInRealSecondsAndChecksTheStore) {
    engine.store().setInt("UnlockedLevel", 2);
    std::string failure;
    EXPECT_EQ(run("wait 2\nexpect int UnlockedLevel == 2\nexpect string GameOver == \"\"", failure),
              app::ScriptRunner::Status::Passed);
    // This is 120 frames of 1/60 s: the two checks after the wait must cost no further frame,
    // which would add about 0.017.
    EXPECT_NEAR(engine.time().unscaledTime, 2.0, 1e-6);
}

TEST_F(RunnerFixture, WaitUntilGivesUpAfterItsTimeOutWithWhatItFound) {
    std::string failure;
    // Level was never set, so it reads as 0. The last number is the time-out, used in place of the
    // default 60 seconds.
    EXPECT_EQ(run("wait-until int Level == 3 1.5", failure), app::ScriptRunner::Status::Failed);
    EXPECT_EQ(failure, "line 1: wait-until int Level == 3 1.5: still not true after 1.500000 s; Level is 0");
    // The tolerance is a little more than one frame, since the time-out is noticed only between
    // frames.
    EXPECT_NEAR(engine.time().unscaledTime, 1.5, 0.02);
}

// Adds up the frames on which each input was true, so a key held too long shows as a count above
// 1.
struct KeyWatcher : engine::Behaviour {
    int downs = 0, held = 0;
    void update() override {
        downs += engine().input().backKeyDown();
        held += engine().input().keyHeld(engine::Key::Escape);
    }
};

TEST_F(RunnerFixture, FailureEscapesWhatTheLineAndTheStoreHold) {
    // 10 bytes of terminal control sequence and 500 x's, 510 in all.
    engine.store().setString("GameOver", std::string("\x1b]0;owned\x07") + std::string(500, 'x'));
    std::string failure;
    EXPECT_EQ(run("expect string GameOver == \"\x1b[31mred\"", failure), app::ScriptRunner::Status::Failed);
    EXPECT_EQ(failure.find('\x1b'), std::string::npos) << failure;
    EXPECT_EQ(
        failure.rfind(
            "line 1: expect string GameOver == \"\\x1b[31mred\": GameOver is \"\\x1b]0;owned\\x07xx", 0),
        0u)
        << failure;
    // The count covers the whole phrase, not just the value: 13 bytes of GameOver is " before it,
    // the 510 stored bytes and the closing quote make 524.
    EXPECT_NE(failure.find("... (524 bytes)"), std::string::npos) << failure;  // what the store holds, cut
}

TEST_F(RunnerFixture, KeysAreHeldForOneFrameAndPathsMustExist) {
    auto& canvas = engine.scenes().active().create("Canvas");
    auto& watcher = canvas.add<KeyWatcher>();
    // An inactive object must still be found by its path, or "expect inactive" could not pass.
    engine.scenes().active().create("Pause", &canvas).setActive(false);
    std::string failure;
    EXPECT_EQ(run("key Escape\nexpect inactive Canvas/Pause\nclick Canvas/Pause", failure),
              app::ScriptRunner::Status::Failed);
    EXPECT_EQ(failure, "line 3: click Canvas/Pause: Pause is inactive");
    // One more frame after the script has ended: counts of exactly 1 show that the key was down in
    // a single frame.
    engine.runFrame(1.f / 60);
    EXPECT_EQ(watcher.downs, 1);
    EXPECT_EQ(watcher.held, 1);
    EXPECT_EQ(run("expect active Canvas/Nope", failure), app::ScriptRunner::Status::Failed);
    // A path that leads nowhere gets its own message, so a typing mistake is not taken for an
    // object that is merely inactive.
    EXPECT_EQ(failure, "line 1: expect active Canvas/Nope: no object at Canvas/Nope");
}

}  // namespace
