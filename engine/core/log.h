#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The debug log. Every line goes to stderr (unless echo is off) and is kept in memory so that
// tests and scripts can ask what was written.
class Log {
public:
    enum class Level { Info, Warning, Error };
    struct Line {
        Level level;
        std::string text;
    };

    void info(std::string_view text);
    void warning(std::string_view text);
    void error(std::string_view text);

    bool contains(std::string_view fragment) const;
    std::size_t count(std::string_view fragment) const;
    const std::vector<Line>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

    // Tests turn stderr off to keep their output readable; the lines are still kept.
    void setEcho(bool echo) { echo_ = echo; }

private:
    void write(Level level, std::string_view text);

    std::vector<Line> lines_;
    bool echo_ = true;
    static constexpr std::size_t kKeptLines = 20000;
};

}  // namespace engine
