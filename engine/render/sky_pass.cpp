#include "engine/render/sky_pass.h"

#include <glm/matrix.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/render/atmosphere.h"
#include "engine/render/shader_sources.h"

namespace engine {

SkyPass::~SkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPass::init(bool es, Log& log) {
    std::string error;
    if (!program_.build(ShaderSources::skyVertex, ShaderSources::skyFragment, std::string(ShaderSources::skyGradient), es,
                        error)) {
        log.error("Renderer: sky shader does not compile: " + error);
        return false;
    }
    glGenVertexArrays(1, &vao_);  // the triangle comes from gl_VertexID
    return true;
}

void SkyPass::draw(const Mat4& viewProj, const Vec3& eye, const Atmosphere& air, const Vec3& sunDir,
                   const Vec3& sunColor) {
    program_.use();
    program_.set("uInvViewProj", glm::inverse(viewProj));
    program_.set("uEye", eye);
    program_.set("uSkyHorizon", air.fogColor);
    program_.set("uSkyZenith", air.skyZenith);
    program_.set("uSkyOn", 1.f);
    program_.set("uSunDir", sunDir);
    program_.set("uSunColor", sunColor * air.sunGlow);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
