#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include "engine/core/math.h"
#include "engine/render/gl_program.h"

namespace engine {

class Log;

// Paints the sky behind the scene: the camera's clear colour at the horizon shading to a
// colour overhead, by each pixel's view direction (so it follows the camera's pitch). One
// full-screen triangle on the far plane, drawn after the opaque objects and before the
// transparent ones, into the bound viewport.
class SkyGradient {
public:
    ~SkyGradient();
    bool init(bool es, Log& log);
    void draw(const Mat4& viewProj, const Vec3& eye, const Vec3& horizon, const Vec3& overhead);

private:
    GlProgram program_;
    GLuint vao_ = 0;
};

}  // namespace engine
