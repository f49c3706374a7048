#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include "engine/core/math.h"

namespace engine {

// The directional light's depth map, fitted to a square around a point of interest.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    void resize(int size);
    // Soft: each lookup filters 2 x 2 texels; hard: the nearest texel alone.
    void setSoft(bool soft);
    int size() const { return size_; }
    // Light matrices for a square of half-size `radius` around `centre`, snapped to whole
    // texels so that shadows do not shimmer while the camera moves.
    void fit(const Vec3& lightDirection, const Vec3& centre, float radius);
    const Mat4& lightViewProjection() const { return viewProjection_; }
    // World to shadow-map coordinates (0..1 in x, y and depth).
    Mat4 textureMatrix() const;
    void bindForWriting() const;
    GLuint texture() const { return texture_; }

private:
    GLuint fbo_ = 0, texture_ = 0;
    int size_ = 0;
    int soft_ = -1;
    Mat4 viewProjection_{1.f};
};

}  // namespace engine
