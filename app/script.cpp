#include "app/script.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace app {

std::optional<std::vector<std::string>> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    w += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) return std::nullopt;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        words.push_back(std::move(w));
    }
    return words;
}

namespace {

bool toDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end && *end == '\0';
}

bool toLong(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Parses a condition from words[at...]; returns the number of words used, 0 on error.
std::size_t parseCondition(const std::vector<std::string>& w, std::size_t at, Condition& c, std::string& error) {
    auto need = [&](std::size_t n) {
        if (w.size() < at + n) {
            error = "incomplete condition";
            return false;
        }
        return true;
    };
    if (!need(2)) return 0;
    const std::string& k = w[at];
    if (k == "scene") {
        if (!need(3) || w[at + 1] != "==") return error = "expected: scene == \"NAME\"", 0;
        c.kind = Condition::Kind::Scene;
        c.subject = w[at + 2];
        return 3;
    }
    if (k == "int") {
        if (!need(4)) return 0;
        static const char* ops[] = {"==", "!=", "<", "<=", ">", ">="};
        bool known = false;
        for (const char* op : ops) known = known || w[at + 2] == op;
        if (!known) return error = "unknown comparison " + w[at + 2], 0;
        if (!toLong(w[at + 3], c.number)) return error = "expected a number, found " + w[at + 3], 0;
        c.kind = Condition::Kind::Int;
        c.subject = w[at + 1];
        c.op = w[at + 2];
        return 4;
    }
    if (k == "string" || k == "text") {
        if (!need(4) || w[at + 2] != "==") return error = "expected: " + k + " X == \"TEXT\"", 0;
        c.kind = k == "string" ? Condition::Kind::String : Condition::Kind::Text;
        c.subject = w[at + 1];
        c.text = w[at + 3];
        return 4;
    }
    if (k == "active" || k == "inactive" || k == "interactable") {
        c.kind = k == "active" ? Condition::Kind::Active
                               : (k == "inactive" ? Condition::Kind::Inactive : Condition::Kind::Interactable);
        c.subject = w[at + 1];
        return 2;
    }
    if (k == "log") {
        if (!need(3) || w[at + 1] != "contains") return error = "expected: log contains \"TEXT\"", 0;
        c.kind = Condition::Kind::LogContains;
        c.subject = w[at + 2];
        return 3;
    }
    error = "unknown condition " + k;
    return 0;
}

bool parseLine(const std::vector<std::string>& w, Command& c, std::string& error) {
    const std::string& verb = w[0];
    auto args = [&](std::size_t n) {
        if (w.size() != n + 1) {
            error = verb + " takes " + std::to_string(n) + (n == 1 ? " argument" : " arguments");
            return false;
        }
        return true;
    };
    if (verb == "wait") {
        c.kind = Command::Kind::Wait;
        if (!args(1)) return false;
        if (!toDouble(w[1], c.seconds) || c.seconds < 0) return error = "wait needs seconds", false;
        return true;
    }
    if (verb == "wait-until" || verb == "expect") {
        c.kind = verb == "expect" ? Command::Kind::Expect : Command::Kind::WaitUntil;
        const std::size_t used = parseCondition(w, 1, c.condition, error);
        if (!used) return false;
        c.seconds = 60.0;
        const std::size_t rest = w.size() - 1 - used;
        if (c.kind == Command::Kind::WaitUntil && rest == 1) {
            if (!toDouble(w.back(), c.seconds) || c.seconds < 0) return error = "time-out must be seconds", false;
        } else if (rest != 0) {
            return error = "unexpected words after the condition", false;
        }
        return true;
    }
    if (verb == "click" || verb == "press" || verb == "release") {
        c.kind = verb == "click" ? Command::Kind::Click
                                 : (verb == "press" ? Command::Kind::Press : Command::Kind::Release);
        if (!args(1)) return false;
        c.argument = w[1];
        return true;
    }
    if (verb == "key" || verb == "key-down" || verb == "key-up") {
        c.kind = verb == "key" ? Command::Kind::Key
                               : (verb == "key-down" ? Command::Kind::KeyDown : Command::Kind::KeyUp);
        if (!args(1)) return false;
        c.argument = w[1];
        return true;
    }
    if (verb == "drive") {
        c.kind = Command::Kind::Drive;
        if (!args(3)) return false;
        double v[3];
        for (int i = 0; i < 3; ++i)
            if (!toDouble(w[static_cast<std::size_t>(i) + 1], v[i]) || v[i] < -1 || v[i] > 1)
                return error = "drive values must be numbers in -1..1", false;
        c.throttle = static_cast<float>(v[0]);
        c.steer = static_cast<float>(v[1]);
        c.brake = static_cast<float>(v[2]);
        return true;
    }
    if (verb == "autopilot") {
        c.kind = Command::Kind::Autopilot;
        if (!args(1)) return false;
        if (w[1] != "on" && w[1] != "off") return error = "autopilot on|off", false;
        c.on = w[1] == "on";
        return true;
    }
    if (verb == "screenshot") {
        c.kind = Command::Kind::Screenshot;
        if (!args(1)) return false;
        c.argument = w[1];
        return true;
    }
    error = "unknown command " + verb;
    return false;
}

}  // namespace

std::optional<std::vector<Command>> parseScript(const std::string& text, std::string& error) {
    std::vector<Command> out;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        std::string line = raw;
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && quoted) {
                ++i;
            } else if (line[i] == '"') {
                quoted = !quoted;
            } else if (line[i] == '#' && !quoted) {
                line.resize(i);
                break;
            }
        }
        auto words = splitWords(line);
        if (!words) {
            error = "line " + std::to_string(number) + ": unclosed quote";
            return std::nullopt;
        }
        if (words->empty()) continue;
        Command c;
        c.line = number;
        c.source = raw;
        std::string why;
        if (!parseLine(*words, c, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace app
