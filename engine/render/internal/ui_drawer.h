#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/text_cache.h"
#include "engine/render/ui_painter.h"
#include "engine/ui/rect.h"

namespace engine {

class Log;
class MiniMap;
class Texture;
class UiSystem;

// Draws the UI model (images, texts, canvas groups' alpha, the toast) and the mini-maps
// over the whole window.
class UiDrawer {
public:
    bool init(bool es, Log& log);
    // `viewportX/Y` is the UI's bottom-left corner in window pixels.
    void draw(const UiSystem* ui, const std::vector<MiniMap*>& maps, float pixelScale, int viewportX,
              int viewportY);
    // A new scene is loaded: the last one's texts and pictures go now, not a second or ten on,
    // so that the new scene's first frames do not hold both. What the new one shares with it
    // comes back as it is drawn.
    void sceneChanged();
    std::size_t textsHeld() const { return texts_.size(); }
    std::size_t picturesHeld() const { return textures_.size(); }

private:
    struct Uploaded {
        std::weak_ptr<const Texture> source;
        unsigned revision = 0;
        GLuint id = 0;
        int drawn = 0;      // the frame it was last drawn in
        UiPainter::Box uv;  // where the picture lies in its upload, rows top down
    };
    // The picture's upload, made or brought up to date; nullptr for no picture.
    const Uploaded* uploadOf(const std::shared_ptr<const Texture>& texture);
    void drawMiniMap(const MiniMap& map, const Rect& safeArea, int viewportX, int viewportY);
    void drawText(const std::string& text, int fontSize, int align, const UiPainter::Box& box,
                  const Vec4& color);
    void sweep();

    UiPainter painter_;
    TextCache texts_;
    bool textReady_ = false;
    float pixelScale_ = 1.f;
    float textScale_ = 1.f;
    std::unordered_map<const Texture*, Uploaded> textures_;
    int frame_ = 0;
};

}  // namespace engine
