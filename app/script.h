#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// One condition of `expect` / `wait-until`.
struct Condition {
    enum class Kind { Scene, Int, String, Active, Inactive, Text, Interactable, LogContains };
    Kind kind = Kind::Scene;
    std::string subject;  // scene name, key, path or log text
    std::string op;       // for Int: == != < <= > >=
    std::string text;     // expected string
    long long number = 0;
};

// One line of a script.
struct Command {
    enum class Kind {
        Wait, WaitUntil, Click, Press, Release, Key, KeyDown, KeyUp, Drive, Autopilot, Expect, Screenshot
    };
    int line = 0;
    std::string source;  // the line as written, for messages
    Kind kind = Kind::Wait;
    double seconds = 0.0;  // wait, wait-until time-out
    std::string argument;  // path, key name, file
    float throttle = 0.f, steer = 0.f, brake = 0.f;
    bool on = false;
    Condition condition;
};

// Parses a script: one command per line, `#` starts a comment. On a malformed line returns
// nullopt and fills `error` with "line N: ...".
std::optional<std::vector<Command>> parseScript(const std::string& text, std::string& error);

// Splits a line into words; "double quoted" words may hold spaces and \" escapes.
std::optional<std::vector<std::string>> splitWords(const std::string& line);

}  // namespace app
