#include "engine/render/sky_pass.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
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
    const std::string gradient(ShaderSources::skyGradient);
    if (!sky_.build(ShaderSources::skyVertex, ShaderSources::skyFragment, gradient, es, error) ||
        !sun_.build(ShaderSources::sunVertex, ShaderSources::sunFragment, "", es, error)) {
        log.error("Renderer: sky shader does not compile: " + error);
        return false;
    }
    glGenVertexArrays(1, &vao_);  // the vertices come from gl_VertexID and gl_InstanceID
    return true;
}

void SkyPass::draw(const Mat4& viewProj, const Vec3& eye, const Atmosphere& air, const Vec3& horizon,
                   const Vec3& sunDir, const Vec3& sunColor) {
    // Clouds are worked out at the corners too: a finer grid keeps their edges soft and round.
    const bool clouds = air.clouds > 0.f;
    const int columns = clouds ? 20 : 8, rows = clouds ? 32 : 16;
    const Mat4 inverse = glm::inverse(viewProj);
    // Rows wholly below the horizon show the horizon's colour, which the window was cleared
    // with: they are left out (in a street, about half the screen a software rasteriser need
    // not fill again).
    const auto belowHorizon = [&](int boundary) {
        const float y = static_cast<float>(boundary) / static_cast<float>(rows) * 2.f - 1.f;
        for (float x : {-1.f, 0.f, 1.f}) {
            const Vec4 far = inverse * Vec4(x, y, 1.f, 1.f);
            if (far.w == 0.f || far.y / far.w >= eye.y) return false;
        }
        return true;
    };
    int firstRow = 0;
    while (firstRow < rows && belowHorizon(firstRow + 1)) ++firstRow;
    sky_.use();
    sky_.set("uInvViewProj", inverse);
    sky_.set("uFirstRow", static_cast<float>(firstRow));
    sky_.set("uEye", eye);
    sky_.set("uSkyHorizon", horizon);
    sky_.set("uSkyZenith", air.skyZenith);
    sky_.set("uSkyOn", 1.f);
    sky_.set("uGrid", Vec2(columns, rows));
    sky_.set("uClouds", std::clamp(air.clouds, 0.f, 1.f));
    sky_.set("uCloudColor", air.cloudColor);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vao_);
    if (firstRow < rows) glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 2 * (columns + 1), rows - firstRow);
    // The sun, when it stands in front of the camera: a quad about 8 degrees across.
    const Vec4 clip = viewProj * Vec4(eye + sunDir * 1000.f, 1.f);
    if (air.sunGlow > 0.f && clip.w > 0.f) {
        const Vec3 side = glm::normalize(
            glm::cross(std::abs(sunDir.y) > 0.99f ? Vec3(1.f, 0.f, 0.f) : Vec3(0.f, 1.f, 0.f), sunDir));
        const Vec3 up = glm::cross(sunDir, side);
        const Vec2 at = Vec2(clip) / clip.w;
        Vec2 size(0.f);
        for (const Vec3& offset : {side, up}) {
            const Vec4 c = viewProj * Vec4(eye + (sunDir + offset * 0.07f) * 1000.f, 1.f);
            if (c.w <= 0.f) continue;
            size = glm::max(size, glm::abs(Vec2(c) / c.w - at));
        }
        sun_.use();
        sun_.set("uSunClip", clip);
        sun_.set("uSunSize", size);
        sun_.set("uSunColor", sunColor * air.sunGlow);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
}

}  // namespace engine
