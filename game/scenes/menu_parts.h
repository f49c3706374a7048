#pragma once
#include <functional>

#include "engine/core/math.h"

namespace engine {
class Scene;
class SceneObject;
class Text;
}  // namespace engine

// Pieces that several menu screens share.
namespace kit {

// The screen's "Background": the night-blue base with a lighter "Sky" band hanging from the top,
// across the whole screen, centred `skyY` below its top edge.
engine::SceneObject& backdrop(engine::Scene& scene, engine::SceneObject& canvas, float skyY, float skyHeight);
// The "Cash" panel with its coin, anchored at `anchor`; returns its "Amount" text.
engine::Text& cashPanel(engine::Scene& scene, engine::SceneObject& parent, engine::Vec2 anchor);
// The "FreeCashButton" that opens the free-cash offer, below the cash panel.
void freeCashButton(engine::Scene& scene, engine::SceneObject& parent, std::function<void()> onClick,
                    engine::Vec2 anchor);

}  // namespace kit
