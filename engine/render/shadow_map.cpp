/*
 * Keeps the directional light's depth in two textures of equal size: a still layer that can be
 * kept between frames, and a live layer that beginLive starts as a copy of it. fit places the
 * light's view and returns true when the matrix has changed, which means the depth in the still
 * layer no longer matches it. init has to run first, because it makes the comparison sampler that
 * setSoft changes and bindForLookup binds.
 */
#include "engine/render/shadow_map.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <initializer_list>

namespace engine {

ShadowMap::~ShadowMap() {
    release();
    if (compare_) glDeleteSamplers(1, &compare_);
}

void ShadowMap::init() {
    glGenSamplers(1, &compare_);
    glSamplerParameteri(compare_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(compare_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(compare_, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(compare_, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    setSoft(true);
}

// Each Layer goes back to its default, so a second call, such as the destructor's after resize(0),
// deletes nothing twice.
void ShadowMap::release() {
    for (Layer* l : {&still_, &live_}) {
        if (l->fbo) glDeleteFramebuffers(1, &l->fbo);
        if (l->texture) glDeleteTextures(1, &l->texture);
        *l = Layer{};
    }
}

void ShadowMap::makeLayer(Layer& layer, int size) {
    glGenTextures(1, &layer.texture);
    glBindTexture(GL_TEXTURE_2D, layer.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenFramebuffers(1, &layer.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, layer.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, layer.texture, 0);
    const GLenum none = GL_NONE;
    // The framebuffer has depth only, so colour output and reads are switched off; some GL
    // versions call it incomplete otherwise.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::resize(int size) {
    if (size == size_) return;
    release();
    size_ = size;
    // New textures hold no depth yet, so the next fit must return true even if the light and the
    // centre have not moved.
    stale_ = true;
    if (size <= 0) return;
    makeLayer(still_, size);
    makeLayer(live_, size);
}

void ShadowMap::setSoft(bool soft) {
    const GLint filter = soft ? GL_LINEAR : GL_NEAREST;
    glSamplerParameteri(compare_, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(compare_, GL_TEXTURE_MAG_FILTER, filter);
}

bool ShadowMap::fit(const Vec3& lightDirection, const Vec3& centre, float radius) {
    const Vec3 dir = glm::normalize(lightDirection);
    // The centre moves in steps of a sixth of the radius, so small movements keep the old matrix.
    // With radius 30 the step is 5: a centre at x = 12 gives floor(2.9) * 5 = 10, and stays there
    // until x reaches 12.5.
    const float cell = radius / 6.f;
    const Vec3 snapped = glm::floor(centre / cell + 0.5f) * cell;
    // The direction is compared with the last accepted one, not the last one passed in, so a slow
    // turn adds up until it passes about a quarter of a degree.
    const bool moved =
        stale_ || glm::length(snapped - lastCentre_) > 1e-3f || glm::dot(dir, lastDirection_) < 0.99999f;
    if (!moved) return false;
    stale_ = false;
    lastCentre_ = snapped;
    lastDirection_ = dir;
    // lookAt needs an up vector that is not parallel to the view, so a nearly vertical light takes
    // z instead of y.
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const float depth = radius * 4.f;
    // The eye stands two radii back and the range is four radii deep, which puts the centre at
    // mid-depth with casters in reach on both sides.
    const Mat4 view = glm::lookAt(snapped - dir * depth * 0.5f, snapped, up);
    viewProjection_ = glm::ortho(-radius, radius, -radius, radius, 0.f, depth) * view;
    return true;
}

Mat4 ShadowMap::textureMatrix() const {
    // Scales by 0.5 and then adds 0.5, so clip coordinates -1..1 become 0..1.
    Mat4 bias(0.5f);
    bias[3] = Vec4(0.5f, 0.5f, 0.5f, 1.f);
    // A small depth bias against acne on lit faces.
    bias[3].z -= 0.0015f;
    return bias * viewProjection_;
}

void ShadowMap::beginStill() {
    glBindFramebuffer(GL_FRAMEBUFFER, still_.fbo);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so with writes off the old depth would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::beginLive() {
    // A plain copy of equal depth formats: the driver moves the memory, no pixel is shaded.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, still_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, live_.fbo);
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, live_.fbo);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
}

void ShadowMap::bindForLookup(bool live) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, live ? live_.texture : still_.texture);
    // The sampler overrides the texture's own filter and compare settings, and stays on unit 0
    // until another is bound there.
    glBindSampler(0, compare_);
}

}  // namespace engine
