#pragma once
#include <functional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Scene;
class SceneObject;
class Text;
}  // namespace engine

namespace scenes::ui {

// Small builders for the scenes' UI, in the 1280 x 720 reference frame (origin bottom-left).
// Positions are anchored positions: the offset of the element's centre from its anchor.

// A canvas covering the screen.
engine::SceneObject& canvas(engine::Scene& scene, std::string_view name, int sortOrder);
// An element anchored at `anchor` (fractions of the parent), centred `at` from it.
engine::SceneObject& element(engine::Scene& scene, engine::SceneObject& parent, std::string_view name,
                             const engine::Vec2& anchor, const engine::Vec2& at, const engine::Vec2& size);
// An element stretched over its whole parent.
engine::SceneObject& fill(engine::Scene& scene, engine::SceneObject& parent, std::string_view name);
engine::Image& image(engine::SceneObject& object, const engine::Vec4& colour, std::string_view sprite = "rounded");
engine::Text& text(engine::SceneObject& object, std::string_view content, int fontSize,
                   const engine::Vec4& colour = engine::Vec4(1.f));
// A rounded button with a centred label; `onClick` runs on each click.
engine::Button& button(engine::Scene& scene, engine::SceneObject& parent, std::string_view name,
                       std::string_view label, const engine::Vec2& anchor, const engine::Vec2& at,
                       const engine::Vec2& size, const engine::Vec4& colour, std::function<void()> onClick);

inline constexpr engine::Vec2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vec2 kTopLeft{0.f, 1.f};
inline constexpr engine::Vec2 kTop{0.5f, 1.f};
inline constexpr engine::Vec2 kTopRight{1.f, 1.f};
inline constexpr engine::Vec2 kBottomLeft{0.f, 0.f};
inline constexpr engine::Vec2 kBottomRight{1.f, 0.f};
inline constexpr engine::Vec2 kBottom{0.5f, 0.f};

}  // namespace scenes::ui
