#pragma once
// Internal to engine/render.
#include <epoxy/gl.h>

#include "engine/core/math.h"

namespace engine {

// The directional light's depth map over a square around a point of interest, in two layers:
// the still layer holds the casters that do not move and is drawn only when the square moves
// on (it is snapped to a coarse grid) or those casters change; the live layer is the still
// one plus whatever moves, made each frame from a copy of the still layer. Drawing every caster
// every frame is what a software rasteriser cannot afford.
class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    void init();
    void resize(int size);
    int size() const { return size_; }
    // Soft: each lookup filters 2 x 2 texels; hard: the nearest texel alone.
    void setSoft(bool soft);
    // Places the square (half-size `radius`) around `centre`, snapped to a grid of a sixth of
    // it. True when it moved, the light turned or the map was resized: the still layer is stale.
    bool fit(const Vec3& lightDirection, const Vec3& centre, float radius);
    const Mat4& lightViewProjection() const { return viewProjection_; }
    // World to shadow-map coordinates (0..1 in x, y and depth).
    Mat4 textureMatrix() const;

    // Binds the still layer, cleared, for its casters.
    void beginStill();
    // Binds the live layer holding a copy of the still one, for the moving casters.
    void beginLive();
    // Binds, on texture unit 0, the layer to look up: the live one if it was made this frame.
    void bindForLookup(bool live);

private:
    struct Layer {
        GLuint texture = 0, fbo = 0;
    };
    void release();
    static void makeLayer(Layer& layer, int size);

    Layer still_, live_;
    GLuint compare_ = 0;  // the sampler for lookups
    int size_ = 0;
    bool stale_ = true;
    Vec3 lastDirection_{0.f}, lastCentre_{1e9f};
    Mat4 viewProjection_{1.f};
};

}  // namespace engine
