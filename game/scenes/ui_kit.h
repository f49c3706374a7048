#pragma once
// Building blocks of the screens: one look for every panel, button and label. Positions are
// reference pixels (1280 x 720) from an anchor point given as fractions of the parent
// (0, 0 bottom-left; 0.5, 0.5 the centre).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
}  // namespace engine

namespace kit {

using engine::Vec2;
using engine::Vec4;

// The palette: a night-blue base, warm action colours, white text.
namespace colour {
inline constexpr Vec4 kBackdrop{0.06f, 0.10f, 0.19f, 1.f};
inline constexpr Vec4 kBackdropTop{0.11f, 0.20f, 0.36f, 1.f};
inline constexpr Vec4 kCard{0.13f, 0.18f, 0.29f, 0.97f};
inline constexpr Vec4 kCardLight{0.20f, 0.27f, 0.41f, 1.f};
inline constexpr Vec4 kDim{0.f, 0.f, 0.f, 0.62f};
inline constexpr Vec4 kText{1.f, 1.f, 1.f, 1.f};
inline constexpr Vec4 kTextSoft{0.78f, 0.84f, 0.95f, 1.f};
inline constexpr Vec4 kGold{1.f, 0.80f, 0.20f, 1.f};
inline constexpr Vec4 kGo{0.20f, 0.74f, 0.33f, 1.f};       // next, play, yes
inline constexpr Vec4 kAction{0.98f, 0.56f, 0.12f, 1.f};   // buy, restart, watch
inline constexpr Vec4 kCalm{0.20f, 0.49f, 0.90f, 1.f};     // home, settings, links
inline constexpr Vec4 kDanger{0.86f, 0.24f, 0.22f, 1.f};   // exit, crash
inline constexpr Vec4 kMuted{0.32f, 0.37f, 0.48f, 1.f};    // no, cancel, locked
inline constexpr Vec4 kSelected{1.f, 0.80f, 0.20f, 0.95f}; // setting indicators
}  // namespace colour

inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kThumb{96.f, 96.f};  // the smallest button side

// A full-screen UI root.
engine::SceneObject& canvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);
// An empty element (a named slot, a group to slide or switch).
engine::SceneObject& group(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           Vec2 pos, Vec2 size, Vec2 anchor = kCentre);
// An element filling its parent.
engine::SceneObject& fill(engine::Scene& scene, engine::SceneObject& parent, const std::string& name);
// A rounded panel; it does not catch pointers unless `blocking`.
engine::SceneObject& panel(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, Vec2 pos,
                           Vec2 size, Vec4 tint = colour::kCard, Vec2 anchor = kCentre, bool blocking = false);
// A full-screen dimmer that swallows pointers: the base of every modal dialog.
engine::SceneObject& modal(engine::Scene& scene, engine::SceneObject& parent, const std::string& name);
engine::Text& label(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                    std::string_view text, Vec2 pos, Vec2 size, int fontSize, Vec4 tint = colour::kText,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter, Vec2 anchor = kCentre);
// A rounded button with a caption in its child "Label".
engine::Button& button(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                       std::string_view caption, Vec2 pos, Vec2 size, Vec4 tint, std::function<void()> onClick,
                       Vec2 anchor = kCentre, int fontSize = 30);
engine::Image& image(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, Vec2 pos,
                     Vec2 size, Vec4 tint, std::string_view sprite = "rounded", Vec2 anchor = kCentre);

// A click handler that calls a member of a behaviour while the behaviour lives.
template <class T, class F>
std::function<void()> call(T* target, F member) {
    engine::Ref<T> ref(target);
    return [ref, member] {
        if (T* t = ref.get()) (t->*member)();
    };
}
template <class T, class F, class A>
std::function<void()> call(T* target, F member, A argument) {
    engine::Ref<T> ref(target);
    return [ref, member, argument] {
        if (T* t = ref.get()) (t->*member)(argument);
    };
}

}  // namespace kit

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
