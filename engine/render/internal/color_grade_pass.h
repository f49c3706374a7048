#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include "engine/render/gl_program.h"

namespace engine {

class Log;
class PostProcessing;

// Draws the 3D view's texture into the bound viewport, scaled with bilinear filtering and,
// given a PostProcessing, through its colour grade. (A shader pass: a scaling blit is far
// slower on a software rasteriser.)
class ColorGradePass {
public:
    ~ColorGradePass();
    bool init(bool es, Log& log);
    void draw(GLuint sceneTexture, const PostProcessing* grade);

private:
    // Built on first use: most frames draw straight into the window and need neither (each
    // compiled program holds a megabyte or two in a software rasteriser).
    GlProgram* program(bool grade);

    GlProgram copy_, grade_;
    bool es_ = false;
    Log* log_ = nullptr;
    GLuint vao_ = 0;
};

}  // namespace engine
