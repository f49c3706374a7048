#pragma once
#include <string>

#include "engine/core/math.h"

namespace engine {
class Image;
class Scene;
class SceneObject;
}  // namespace engine

namespace kit {

// A flat picture of a bus, for titles and badges: one image showing its picture as drawn.
engine::Image& busBadge(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                        engine::Vec2 pos, float scale,
                        engine::Vec4 body = engine::Vec4(0.95f, 0.72f, 0.10f, 1.f));

}  // namespace kit
