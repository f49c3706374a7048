#include "engine/render/shadow_map.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

namespace engine {

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

void ShadowMap::resize(int size) {
    if (size == size_) return;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    fbo_ = texture_ = 0;
    size_ = size;
    soft_ = -1;
    if (size <= 0) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::setSoft(bool soft) {
    if (!texture_ || soft_ == static_cast<int>(soft)) return;
    soft_ = soft;
    glBindTexture(GL_TEXTURE_2D, texture_);
    const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void ShadowMap::fit(const Vec3& lightDirection, const Vec3& centre, float radius) {
    const Vec3 dir = glm::normalize(lightDirection);
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const float depth = radius * 4.f;
    const Mat4 view = glm::lookAt(centre - dir * depth * 0.5f, centre, up);
    Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.f, depth);
    Mat4 vp = proj * view;
    if (size_ > 0) {
        // Move the projection so the centre sits on a whole texel.
        const Vec4 o = vp * Vec4(centre, 1.f);
        const float texels = static_cast<float>(size_) * 0.5f;
        const Vec2 snapped(std::round(o.x * texels) / texels, std::round(o.y * texels) / texels);
        Mat4 shift(1.f);
        shift[3] = Vec4(snapped.x - o.x, snapped.y - o.y, 0.f, 1.f);
        vp = shift * vp;
    }
    viewProjection_ = vp;
}

Mat4 ShadowMap::textureMatrix() const {
    Mat4 bias(0.5f);
    bias[3] = Vec4(0.5f, 0.5f, 0.5f, 1.f);
    // A small depth bias against acne on lit faces.
    bias[3].z -= 0.0015f;
    return bias * viewProjection_;
}

void ShadowMap::bindForWriting() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
}

}  // namespace engine
