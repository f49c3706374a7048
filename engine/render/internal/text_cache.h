#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/render/text_fonts.h"

namespace engine {

class Log;

// Texts rasterised by SDL2_ttf into white-on-transparent textures, kept while they are drawn
// and dropped a little after they stop being drawn. A text is drawn up to kMaxTextBytes (it may
// come from a download); a text that cannot be rasterised is remembered as such, and not tried
// again while it is still asked for.
class TextCache {
public:
    struct Entry {
        GLuint texture = 0;
        int width = 0;  // pixels
        int height = 0;
        float u = 1.f;  // the share of the texture's width and height the text covers
        float v = 1.f;
        int lastUsed = 0;
    };
    using Align = TextFonts::Align;
    static constexpr std::size_t kMaxTextBytes = 4096;

    TextCache();
    ~TextCache();
    // false (and a log line) when the fonts cannot be opened; texts are then not drawn.
    bool init(Log& log);
    // The texture of a text at a pixel size, wrapped at wrapWidth pixels (0: one line); null
    // when it cannot be drawn. With a maxHeight the size shrinks, as far as fitText allows,
    // until the text fits wrapWidth x maxHeight.
    const Entry* get(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align,
                     int maxHeight = 0);
    // Drops what was not drawn for a while; call once per frame.
    void endFrame();
    // Drops every text at once.
    void clear();
    std::size_t size() const { return entries_.size(); }
    // Texts handed to the font library since the start.
    int rasterised() const { return rasterised_; }

private:
    Entry render(const std::string& text, int pixelSize, bool bold, int wrapWidth, Align align,
                 int maxHeight);
    using Key = std::tuple<std::string, int, bool, int, int, int>;
    std::unique_ptr<TextFonts> fonts_;
    std::map<Key, Entry> entries_;  // texture 0: the text could not be drawn
    int frame_ = 0;
    GLint maxTextureSide_ = 0;
    int rasterised_ = 0;
};

}  // namespace engine
