#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include "engine/render/edge_smoothing.h"
#include "engine/render/gl_program.h"

namespace engine {

class Log;

// Smooths the stair steps along the edges inside a rectangle of the bound framebuffer: it copies
// the rectangle out and draws it back, blending each pixel on a contrasty edge with its
// neighbours along the edge. It costs by the pixels of the rectangle, so the rectangle should
// be small (a full-screen pass costs a software rasteriser as much as the scene).
class EdgeSmoothingPass {
public:
    ~EdgeSmoothingPass();
    bool init(bool es, Log& log);
    // `area` in the framebuffer's pixels, which are `bounds` across (the copy stays inside).
    void draw(const PixelRect& area, const PixelRect& bounds);
    // Gives back the copy's texture and the program (a software rasteriser holds a megabyte or
    // two for a program it has drawn with); the next draw makes them again.
    void release();

private:
    GlProgram* program();
    void releaseCopy();

    GlProgram program_;
    bool es_ = false;
    Log* log_ = nullptr;
    GLuint vao_ = 0;
    GLuint copy_ = 0;
    int copyWidth_ = 0, copyHeight_ = 0;  // the texture's, which the copy fills
};

}  // namespace engine
