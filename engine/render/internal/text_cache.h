#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace engine {

class Log;

// Texts rasterised by SDL2_ttf with DejaVu Sans into white-on-transparent textures, kept
// while they are drawn and dropped a little after they stop being drawn.
class TextCache {
public:
    struct Entry {
        GLuint texture = 0;
        int width = 0;   // pixels
        int height = 0;
        int lastUsed = 0;
    };
    enum class Align { Left, Center, Right };

    TextCache();
    ~TextCache();
    // false (and a log line) when the fonts cannot be opened; texts are then not drawn.
    bool init(Log& log);
    // The texture of a text at a pixel size, wrapped at wrapWidth pixels (0: one line).
    const Entry* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align);
    // Drops what was not drawn for a while; call once per frame.
    void endFrame();
    std::size_t size() const { return entries_.size(); }

private:
    struct Fonts;
    using Key = std::tuple<std::string, int, bool, int, int>;
    std::unique_ptr<Fonts> fonts_;
    std::map<Key, Entry> entries_;
    int frame_ = 0;
};

}  // namespace engine
