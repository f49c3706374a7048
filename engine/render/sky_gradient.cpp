#include "engine/render/sky_gradient.h"

#include <glm/matrix.hpp>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

// The far-plane point under each corner, in homogeneous world coordinates: linear across
// the screen, so the pixel shader gets the exact view direction after one divide.
constexpr std::string_view kVertex = R"(
uniform mat4 uInverseViewProj;
out vec4 vFar;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vFar = uInverseViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);  // on the far plane: only where nothing was drawn
}
)";

constexpr std::string_view kFragment = R"(
in vec4 vFar;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uOverhead;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 d = normalize(vFar.xyz / vFar.w - uEye);
    // Most of the change low down, as a real sky brightens towards the horizon.
    float up = sqrt(clamp(d.y, 0.0, 1.0));
    fragColor = vec4(mix(uHorizon, uOverhead, up), 1.0);
}
)";

}  // namespace

SkyGradient::~SkyGradient() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyGradient::init(bool es, Log& log) {
    std::string error;
    if (!program_.build(kVertex, kFragment, "", es, error)) {
        log.error("Renderer: sky shader does not compile: " + error);
        return false;
    }
    glGenVertexArrays(1, &vao_);  // the triangle comes from gl_VertexID
    return true;
}

void SkyGradient::draw(const Mat4& viewProj, const Vec3& eye, const Vec3& horizon, const Vec3& overhead) {
    // After the opaque objects: the depth test leaves out every pixel they cover, so only the
    // open sky pays for the shading.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    program_.use();
    program_.set("uInverseViewProj", glm::inverse(viewProj));
    program_.set("uEye", eye);
    program_.set("uHorizon", horizon);
    program_.set("uOverhead", overhead);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace engine
