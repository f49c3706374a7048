#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl_program.h"

namespace engine {

class Log;

// Batched 2D drawing in the UI's reference coordinates (origin bottom-left, y up): plain,
// rounded or round rectangles, textured quads, pie fills and free quads.
class UiPainter {
public:
    struct Box {
        Vec2 min, max;
    };

    UiPainter() = default;
    ~UiPainter();
    bool init(bool es, Log& log);

    // Starts a pass over the viewport; `pixelScale` is window pixels per reference pixel.
    // `reference`: the size of the UI's reference frame, which covers the viewport.
    void begin(float pixelScale, const Vec2& reference);
    void end();

    // A rectangle in `shape` (for the corner rounding) drawn over `part` of it (fills);
    // uv spans `shape`. radius 0: square corners.
    void rect(const Box& shape, const Box& part, const Vec4& color, float radius, GLuint texture = 0,
              const Box& uv = {{0.f, 0.f}, {1.f, 1.f}});
    void rect(const Box& box, const Vec4& color, float radius = 0.f) { rect(box, box, color, radius); }
    // The part of `shape` swept clockwise from the top by `fraction` of a turn.
    void pie(const Box& shape, float fraction, const Vec4& color, float radius, GLuint texture = 0,
             const Box& uv = {{0.f, 0.f}, {1.f, 1.f}});
    // Any convex quad (corners in order), one colour.
    void quad(const Vec2 (&corners)[4], const Vec4& color);
    // Cuts what follows to a reference rectangle (nullptr: no cut).
    void clip(const Box* box, int viewportX, int viewportY);
    void flush();

private:
    struct Vertex {
        Vec2 position, uv;
        Vec4 color;
        Vec2 local;
        Vec3 shape;
    };
    void use(GLuint texture);
    Vertex vertex(const Box& shape, const Vec2& p, const Vec4& color, float radius, const Box& uv) const;

    GlProgram program_;  // textured
    GlProgram plain_;    // the same without the texture, for plain colours
    GLuint vao_ = 0, buffer_ = 0, white_ = 0, texture_ = 0;
    std::vector<Vertex> vertices_;
    float pixelScale_ = 1.f;
};

}  // namespace engine
