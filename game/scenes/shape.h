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

}  // namespace scenes
