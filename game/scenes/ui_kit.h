#pragma once
// Building blocks of the screens: one look for every panel, button and label. Positions are
// reference pixels (1280 x 720): the offset of the element's centre from an anchor point given
// as fractions of the parent (0, 0 bottom-left; 0.5, 0.5 the centre). Every element is on the
// UI layer.
#include <functional>
#include <memory>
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
class Texture;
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
inline constexpr Vec4 kGo{0.20f, 0.74f, 0.33f, 1.f};        // next, play, yes
inline constexpr Vec4 kAction{0.98f, 0.56f, 0.12f, 1.f};    // buy, restart, watch
inline constexpr Vec4 kCalm{0.20f, 0.49f, 0.90f, 1.f};      // home, settings, links
inline constexpr Vec4 kDanger{0.86f, 0.24f, 0.22f, 1.f};    // exit, crash
inline constexpr Vec4 kMuted{0.32f, 0.37f, 0.48f, 1.f};     // no, cancel, locked
inline constexpr Vec4 kSelected{1.f, 0.80f, 0.20f, 0.95f};  // setting indicators
}  // namespace colour

// Anchors.
inline constexpr Vec2 kCentre{0.5f, 0.5f};
inline constexpr Vec2 kTopLeft{0.f, 1.f};
inline constexpr Vec2 kTop{0.5f, 1.f};
inline constexpr Vec2 kTopRight{1.f, 1.f};
inline constexpr Vec2 kBottomLeft{0.f, 0.f};
inline constexpr Vec2 kBottom{0.5f, 0.f};
inline constexpr Vec2 kBottomRight{1.f, 0.f};

// The anchor at reference pixel (x, y) of a full-screen parent.
constexpr Vec2 anchorAt(float x, float y) { return Vec2(x / 1280.f, y / 720.f); }

inline constexpr Vec2 kThumb{96.f, 96.f};  // the smallest button side
// A button's font size that asks for the largest caption its height allows, smaller when a
// long word would not fit its width.
inline constexpr int kFitFont = 0;

// A full-screen UI root.
engine::SceneObject& canvas(engine::Scene& scene, const std::string& name, int sortOrder = 0);
// An empty element (a named slot, a group to slide or switch).
engine::SceneObject& group(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           Vec2 pos, Vec2 size, Vec2 anchor = kCentre);
// An element filling its parent.
engine::SceneObject& fill(engine::Scene& scene, engine::SceneObject& parent, const std::string& name);
// A rounded panel; it does not catch pointers unless `blocking`.
engine::SceneObject& panel(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           Vec2 pos, Vec2 size, Vec4 tint = colour::kCard, Vec2 anchor = kCentre,
                           bool blocking = false);
// A full-screen dimmer that swallows pointers: the base of every modal dialog.
engine::SceneObject& modal(engine::Scene& scene, engine::SceneObject& parent, const std::string& name);
engine::Text& label(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                    std::string_view text, Vec2 pos, Vec2 size, int fontSize, Vec4 tint = colour::kText,
                    engine::TextAlign align = engine::TextAlign::MiddleCenter, Vec2 anchor = kCentre);
// A rounded button with a caption in its child "Label" (see kFitFont).
engine::Button& button(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                       std::string_view caption, Vec2 pos, Vec2 size, Vec4 tint,
                       std::function<void()> onClick, Vec2 anchor = kCentre, int fontSize = 30);
// A button that is a picture in its colour (a pedal), its caption small along its foot.
engine::Button& pictureButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                              std::string_view caption, std::shared_ptr<const engine::Texture> picture,
                              Vec2 pos, Vec2 size, Vec4 tint, Vec2 anchor = kCentre);
// A rounded button with a white icon (in its child "Icon"), above a small caption if it has one.
engine::Button& iconButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           std::string_view caption, std::shared_ptr<const engine::Texture> icon,
                           Vec2 iconSize, Vec2 pos, Vec2 size, Vec4 tint, std::function<void()> onClick,
                           Vec2 anchor = kCentre);
// A picture element that lets pointers through.
engine::Image& image(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, Vec2 pos,
                     Vec2 size, Vec4 tint, std::string_view sprite = "rounded", Vec2 anchor = kCentre);
// The same showing a picture of our own (white: as it was painted).
engine::Image& picture(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, Vec2 pos,
                       Vec2 size, std::shared_ptr<const engine::Texture> texture, Vec4 tint = Vec4(1.f));

// Graphics on an element that already exists (a group, a fill): the image catches pointers, so
// that a backdrop blocks what lies under it; an empty sprite keeps the image's plain default.
engine::Image& addImage(engine::SceneObject& element, Vec4 tint, std::string_view sprite = "rounded");
engine::Text& addText(engine::SceneObject& element, std::string_view text, int fontSize,
                      Vec4 tint = colour::kText);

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
