#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

namespace engine {

// A new RGBA8 texture of that size, unfilled, for a copy of the view: bilinear, and clamped at
// its edges, so that taps past them read the edge's pixels.
GLuint newViewTexture(int width, int height);

// An offscreen colour + depth target (the 3D view at the quality level's render scale).
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the target when the size changes.
    void resize(int width, int height);
    void bind() const;
    GLuint framebuffer() const { return fbo_; }
    GLuint colorTexture() const { return color_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
