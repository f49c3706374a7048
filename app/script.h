#pragma once
#include <cstddef>
#include <iosfwd>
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
        Wait,
        WaitUntil,
        Click,
        Press,
        Release,
        Key,
        KeyDown,
        KeyUp,
        Drive,
        Autopilot,
        Expect,
        Screenshot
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

// A script is at most kMaxScriptBytes with lines of at most kMaxLineBytes; a wait or time-out is
// at most kMaxSeconds.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{256} * 1024;
inline constexpr std::size_t kMaxLineBytes = 4096;
inline constexpr double kMaxSeconds = 24 * 3600.0;

// Parses a script: one command per line, `#` starts a comment. On a malformed line returns
// nullopt and fills `error` with "line N: ..." (outside bytes escaped, long text cut).
std::optional<std::vector<Command>> parseScript(const std::string& text, std::string& error);
std::optional<std::vector<Command>> parseScript(std::istream& in, std::string& error);
// Reads and parses the script file at path, line by line; nullopt, with `error`, when it is no
// readable file (a folder is refused), too large, or malformed.
std::optional<std::vector<Command>> readScript(const std::string& path, std::string& error);

// Splits a line into words; "double quoted" words may hold spaces and \" escapes.
std::optional<std::vector<std::string>> splitWords(const std::string& line);

}  // namespace app
