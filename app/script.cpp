/*
 * Turns a script's text into a list of commands, checked in full before the caller gets any of it.
 * readScript opens the file and hands the stream to parseScript, which takes a line at a time,
 * cuts off its comment, lets splitWords break it up and parseLine fill a Command, with
 * parseCondition for the verbs that wait for or test something. Reasons travel back the same way
 * and gain context: the line number, then the file. The first error discards the whole script.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "app/printable.h"

namespace app {

// A quote opens a quoted word only where a word starts; inside a bare word, as in a"b, it is an
// ordinary character. The closing quote ends the word, and "" gives an empty word. Carriage
// returns count as space, so files with CRLF line ends work. nullopt means an unclosed quote.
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

// Finite numbers only: "nan" or "inf" would leave a wait or the steering undefined for good.
bool toDouble(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// Both ends are included. The messages in parseLine write the limit out as 86400, so a change to
// kMaxSeconds has to reach them too.
bool toSeconds(const std::string& s, double& out) {
    return toDouble(s, out) && out >= 0 && out <= kMaxSeconds;
}

bool toLong(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Parses a condition from words[at...]; returns the number of words used, 0 on error.
std::size_t parseCondition(const std::vector<std::string>& w, std::size_t at, Condition& c,
                           std::string& error) {
    // n counts the condition's own keyword, so need(2) asks for the keyword and one word after it.
    auto need = [&](std::size_t n) {
        if (w.size() < at + n) {
            error = "incomplete condition";
            return false;
        }
        return true;
    };
    // The shortest conditions have two words; after this test w[at] and w[at + 1] can be read
    // without another check.
    if (!need(2)) return 0;
    const std::string& k = w[at];
    if (k == "scene") {
        // need stands first because it guards the indexes that follow. Its general message is
        // replaced by the fuller one on this line.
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
        c.kind = k == "active"
                     ? Condition::Kind::Active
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

// Expects at least one word, which parseScript ensures by skipping empty lines. On false, c may be
// half filled and is to be thrown away.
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
        if (!toSeconds(w[1], c.seconds)) return error = "wait takes seconds from 0 to 86400", false;
        return true;
    }
    if (verb == "wait-until" || verb == "expect") {
        c.kind = verb == "expect" ? Command::Kind::Expect : Command::Kind::WaitUntil;
        const std::size_t used = parseCondition(w, 1, c.condition, error);
        if (!used) return false;
        // The time-out when the script gives none. It is set for expect as well, although expect
        // accepts no time-out of its own.
        c.seconds = 60.0;
        // Words left after the verb and the condition. `wait-until active X 5` has four words, of
        // which the condition uses two, so one is left and is read as the time-out; after expect
        // the same word is an error.
        const std::size_t rest = w.size() - 1 - used;
        if (c.kind == Command::Kind::WaitUntil && rest == 1) {
            if (!toSeconds(w.back(), c.seconds))
                return error = "time-out takes seconds from 0 to 86400", false;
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
    // The key's name is stored as written: this parser does not check it, so an unknown name is
    // not reported here.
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
        // The range is the same for all three values, brake included. They are tested as doubles,
        // and c receives them only once all three have passed.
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
    std::istringstream in(text);
    return parseScript(in, error);
}

std::optional<std::vector<Command>> parseScript(std::istream& in, std::string& error) {
    std::vector<Command> out;
    std::string raw;
    std::size_t total = 0;
    int number = 0;
    for (;;) {
        // One line, never more than the cap in memory.
        raw.clear();
        int ch = 0;
        // Read by character because std::getline would store a whole line before its length could
        // be tested.
        while ((ch = in.get()) != std::char_traits<char>::eof() && ch != '\n') {
            // A line of exactly kMaxLineBytes passes; the error comes with one more byte that is
            // not a newline. `number` still counts the lines before this one, hence the + 1.
            if (raw.size() == kMaxLineBytes) {
                error = "line " + std::to_string(number + 1) + ": longer than " +
                        std::to_string(kMaxLineBytes) + " bytes";
                return std::nullopt;
            }
            raw += static_cast<char>(ch);
        }
        // A last line without a newline is still parsed, as raw is not empty; the next pass then
        // finds the end and stops.
        if (ch == std::char_traits<char>::eof() && raw.empty()) break;
        total += raw.size() + (ch == '\n' ? 1 : 0);
        if (total > kMaxScriptBytes) {
            error = "larger than " + std::to_string(kMaxScriptBytes) + " bytes";
            return std::nullopt;
        }
        ++number;
        // The comment is cut from a copy, so that c.source keeps the line as it was written.
        std::string line = raw;
        // A '#' outside quotes starts a comment.
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Inside quotes a backslash and the character after it are skipped together, so that
            // \" does not end the quoted stretch: in click "a \" # b" the # belongs to the name.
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
        // Blank and comment-only lines give no command but have been counted, so reported numbers
        // match the file's own.
        if (words->empty()) continue;
        Command c;
        c.line = number;
        c.source = raw;
        std::string why;
        if (!parseLine(*words, c, why)) {
            // `why` may quote words of the script, so it goes through printable before it is
            // shown.
            error = "line " + std::to_string(number) + ": " + printable(why);
            return std::nullopt;
        }
        out.push_back(std::move(c));
    }
    // A script without commands gives an empty list, not nullopt, which is kept for errors.
    return out;
}

std::optional<std::vector<Command>> readScript(const std::string& path, std::string& error) {
    std::error_code ec;
    // On Linux a folder can be opened as a stream and fails only when read, which would look like
    // an empty script, so it is ruled out first.
    if (std::filesystem::is_directory(path, ec)) {
        error = "--script takes a script file, not the folder \"" + printable(path) + "\"";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "--script takes a script file that can be read, not \"" + printable(path) + "\"";
        return std::nullopt;
    }
    std::string why;
    auto commands = parseScript(in, why);
    if (!commands) error = "--script " + printable(path) + ": " + why;
    return commands;
}

}  // namespace app
