#pragma once
#include <memory>

#include "engine/render/surface_detail.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace scenes {

// The layers of the city's surface detail, as MeshRenderer::detailLayer takes them.
enum class Surface : int { Asphalt = 1, Paving, Grass, Brick, Stone, Render };

// The city's grey patterns, made once: asphalt grain and patches, paving slabs, grass, brick
// courses, stone blocks and rendered walls, each tiling seamlessly.
std::shared_ptr<const engine::SurfaceDetail::Patterns> cityPatterns();

// Lays `surface` on what `object` draws.
void layDetail(engine::SceneObject& object, Surface surface);

}  // namespace scenes
