#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include "engine/render/gl_program.h"

namespace engine {

class Log;
class PostProcessing;

// Draws the 3D view's texture into the bound viewport through the colour grade.
class ColorGradePass {
public:
    ~ColorGradePass();
    bool init(bool es, Log& log);
    void draw(GLuint sceneTexture, const PostProcessing& grade);

private:
    GlProgram program_;
    GLuint vao_ = 0;
};

}  // namespace engine
