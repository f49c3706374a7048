/*
 * Echoes lines to stderr if asked and keeps a bounded history that can be searched by substring.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void Log::info(std::string_view text) { write(Level::Info, text); }
void Log::warning(std::string_view text) { write(Level::Warning, text); }
void Log::error(std::string_view text) { write(Level::Error, text); }

void Log::write(Level level, std::string_view text) {
    if (echo_) {
        // Written by length, since a string_view need not end in a null.
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    // At 20000 lines the oldest 10000 go at once, so the costly shift isn't paid on every write;
    // searches no longer see them.
    if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
    lines_.push_back({level, std::string(text)});
}

bool Log::contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

std::size_t Log::count(std::string_view fragment) const {
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

}  // namespace engine
