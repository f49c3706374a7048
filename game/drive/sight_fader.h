#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/mesh_bounds.h"

namespace engine {
class MeshRenderer;
class SceneObject;
}  // namespace engine

// On the chase camera, after its VehicleCamera: what stands between the camera and the point it
// looks at on the bus, and that the camera does not pull in for (a lamp post, a sign, a trunk
// or a crown beside the line of sight, a shelter), fades to `fadedAlpha` while it is in the way
// and comes back once the line is clear. Only the scenery under `scenery` is faded, and none of
// it longer than `largest` (the road, the ground and the buildings stay as they are); it is
// gathered once, on the first frame, as scenery stays where it was built. A part that hangs on
// another fades with it.
class SightFader : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::SceneObject>> scenery;
    // The line of sight is a cone, from this far around the camera's eye to this far around the
    // point it looks at (about the bus's half width and height).
    float eyeRadius = 0.3f;     // m
    float targetRadius = 1.5f;  // m
    float largest = 8.f;        // m along any axis
    float fadedAlpha = 0.3f;
    float fadeSeconds = 0.25f;  // real seconds from clear to faded, and back

    void start() override;
    void lateUpdate() override;
    // Everything shown whole again at once (a cut-scene's camera takes over).
    void onDisable() override;

    // 1 for what is not faded.
    float alphaOf(const engine::MeshRenderer& renderer) const;

private:
    struct Candidate {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Bounds bounds;
        std::uint64_t seen = 0;  // the last frame it was tested
    };
    struct Faded {
        engine::Ref<engine::MeshRenderer> renderer;
        float alpha = 1.f;
        float ownAlpha = 1.f;  // its colour's alpha before the fade
        bool ownTransparent = false;
        bool inTheWay = false;
    };

    // `held`: the box of what the object hangs on, if that is faded too.
    void gather(engine::SceneObject& root, const engine::Bounds* held);
    static std::int64_t cellKey(int x, int z);
    void markInTheWay(const engine::Vec3& from, const engine::Vec3& to);
    Faded& fadedEntry(engine::MeshRenderer& renderer);
    static void restore(Faded& f);

    static constexpr float kCell = 8.f;  // m, the grid the scenery is filed in
    std::vector<Candidate> candidates_;
    std::unordered_map<std::int64_t, std::vector<std::size_t>> cells_;
    std::vector<Faded> faded_;
    std::uint64_t frame_ = 0;
    bool gathered_ = false;
};
