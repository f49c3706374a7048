#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include "engine/core/math.h"
#include "engine/render/gl_program.h"

namespace engine {

class Atmosphere;
class Log;

// The sky behind the 3D view and its sun: drawn after the opaque objects at the far plane, so
// only the pixels nothing covers are filled.
class SkyPass {
public:
    ~SkyPass();
    bool init(bool es, Log& log);
    // `horizon` is the sky's colour at the horizon, `sunDir` points at the sun.
    void draw(const Mat4& viewProj, const Vec3& eye, const Atmosphere& air, const Vec3& horizon,
              const Vec3& sunDir, const Vec3& sunColor);

private:
    GlProgram sky_;
    GlProgram sun_;
    GLuint vao_ = 0;
};

}  // namespace engine
