#pragma once
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

namespace scenes {

// One piece of a model made of primitives: a `kind` mesh in `colour`, placed at `at` under
// `parent` and scaled to `size`.
inline engine::SceneObject& shape(engine::Scene& scene, engine::SceneObject& parent, const char* name,
                                  engine::MeshKind kind, const engine::Vec3& at, const engine::Vec3& size,
                                  const engine::Vec4& colour) {
    engine::SceneObject& o = scene.create(name, &parent);
    o.transform().setLocalPosition(at);
    o.transform().setLocalScale(size);
    o.add<engine::MeshRenderer>(kind, colour);
    return o;
}

inline constexpr engine::Vec4 kRoadPaint{0.93f, 0.93f, 0.90f, 1.f};

// A white line on the road: unlit, so it reads the same at every hour, and casting no shadow.
inline engine::SceneObject& roadPaint(engine::Scene& scene, engine::SceneObject& parent,
                                      const engine::Vec3& centre, const engine::Vec3& size) {
    engine::SceneObject& o = shape(scene, parent, "Paint", engine::MeshKind::Box, centre, size, kRoadPaint);
    auto* mesh = o.get<engine::MeshRenderer>();
    mesh->unlit = true;
    mesh->drawOrder = -1;  // before the road it is painted on
    mesh->castShadows = false;
    return o;
}

}  // namespace scenes
