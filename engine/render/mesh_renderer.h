#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_kind.h"

namespace engine {

// Draws a mesh at its object's transform while active and enabled. Plain data: without a
// renderer (headless) nothing is drawn.
class MeshRenderer final : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshKind kind, const Vec4& color = Vec4(1.f)) : kind(kind), color(color) {}

    MeshKind kind = MeshKind::Box;
    Vec4 color{1.f};           // linear RGB 0..1; alpha is used only when transparent
    bool transparent = false;  // blended after the opaque objects (water, glass)
    bool castShadows = true;
    bool receiveShadows = true;
    bool unlit = false;  // colour as it is, no light or shadow (marks, signs, sky)
    // Share of the sky its faces mirror (glass): the sky in the mirrored direction is added to
    // its colour, more at a glancing look than face on. Worked out at the vertices.
    float skyReflection = 0.f;
    // Which layer of the scene's SurfaceDetail lies on its faces, from 1; 0: none. Lit faces only.
    int detailLayer = 0;
    // Its colour is added to what lies behind it (a pool of lamp light on a road): drawn after
    // the opaque objects, unlit, and fading to nothing in the fog. Black adds nothing.
    bool additive = false;
    // Its colour multiplies what lies behind it (a soft shade under a car): white changes
    // nothing. Drawn after the added light, unlit, and fading to white in the fog.
    bool multiplied = false;
    // Stands in for a shadow (a shade under a car): drawn only when the frame has no shadow map.
    bool onlyWithoutShadows = false;
    // Opaque objects with a lower order are drawn first. Give a lower one to what lies on the
    // face of another (windows on a wall, paint on a road): drawn first, it hides that part of
    // the face from the depth test, so the pixel is shaded once instead of twice.
    int drawOrder = 0;
    // Drawn in its far version beyond this many metres even where it is still large on screen;
    // 0: only where it is small (about 20 pixels across). Its shadow always takes the far one.
    // The far version of a shape has fewer segments; of a mesh of our own, its far mesh if set.
    float farDistance = 0.f;

    // A mesh of our own; switches the kind to Custom.
    void setMesh(std::shared_ptr<const Mesh> mesh) {
        mesh_ = std::move(mesh);
        kind = MeshKind::Custom;
    }
    const std::shared_ptr<const Mesh>& customMesh() const { return mesh_; }
    // A simpler mesh of our own for far off (see farDistance); none: the mesh itself.
    void setFarMesh(std::shared_ptr<const Mesh> mesh) { farMesh_ = std::move(mesh); }
    const std::shared_ptr<const Mesh>& farMesh() const { return farMesh_; }

private:
    std::shared_ptr<const Mesh> mesh_, farMesh_;
};

}  // namespace engine
