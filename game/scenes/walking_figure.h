#pragma once
#include <cstdint>

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace scenes {

// How a walking figure looks: its build and clothes.
struct FigureLook {
    float height = 1.f;  // 1: about 1.75 m
    float build = 1.f;   // across the shoulders: 0.85 slim .. 1.2 broad
    engine::Vec3 skin{0.93f, 0.76f, 0.62f};
    engine::Vec3 hair{0.25f, 0.16f, 0.10f};
    engine::Vec3 top{0.75f, 0.2f, 0.2f};
    engine::Vec3 trousers{0.2f, 0.22f, 0.3f};
    engine::Vec3 shoes{0.1f, 0.1f, 0.1f};
    bool bag = false;  // a bag on the back
};

// A look picked from a few builds and palettes; the same `seed` gives the same figure.
FigureLook figureLook(std::uint32_t seed);

// A person of boxes, feet at the origin of `root`, facing +Z: head, body, arms and legs
// hung from hip and shoulder pivots, and a WalkCycle on `root` that swings them as it moves.
void walkingFigure(engine::Scene& scene, engine::SceneObject& root, const FigureLook& look);

}  // namespace scenes
