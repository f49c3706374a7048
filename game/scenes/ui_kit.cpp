#include "game/scenes/ui_kit.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace kit {

namespace {
engine::RectTransform& placed(engine::SceneObject& o, Vec2 pos, Vec2 size, Vec2 anchor) {
    auto& rect = o.add<engine::RectTransform>();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.size = size;
    rect.setAnchoredPosition(pos);
    return rect;
}
}  // namespace

engine::SceneObject& canvas(engine::Scene& scene, const std::string& name, int sortOrder) {
    auto& root = scene.create(name);
    root.add<engine::RectTransform>().stretchToParent();
    root.add<engine::Canvas>().sortOrder = sortOrder;
    return root;
}

engine::SceneObject& group(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, Vec2 pos,
                           Vec2 size, Vec2 anchor) {
    auto& o = scene.create(name, &parent);
    placed(o, pos, size, anchor);
    return o;
}

engine::SceneObject& fill(engine::Scene& scene, engine::SceneObject& parent, const std::string& name) {
    auto& o = scene.create(name, &parent);
    o.add<engine::RectTransform>().stretchToParent();
    return o;
}

engine::Image& image(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, Vec2 pos,
                     Vec2 size, Vec4 tint, std::string_view sprite, Vec2 anchor) {
    auto& o = group(scene, parent, name, pos, size, anchor);
    auto& img = o.add<engine::Image>();
    img.sprite = engine::Sprite::builtin(sprite);
    img.colour = tint;
    img.raycastTarget = false;
    return img;
}

engine::SceneObject& panel(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, Vec2 pos,
                           Vec2 size, Vec4 tint, Vec2 anchor, bool blocking) {
    auto& img = image(scene, parent, name, pos, size, tint, "rounded", anchor);
    img.raycastTarget = blocking;
    return img.object();
}

engine::SceneObject& modal(engine::Scene& scene, engine::SceneObject& parent, const std::string& name) {
    auto& o = fill(scene, parent, name);
    auto& dim = o.add<engine::Image>();
    dim.sprite = engine::Sprite::builtin("white");
    dim.colour = colour::kDim;
    dim.raycastTarget = true;
    return o;
}

engine::Text& label(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                    std::string_view text, Vec2 pos, Vec2 size, int fontSize, Vec4 tint, engine::TextAlign align,
                    Vec2 anchor) {
    auto& o = group(scene, parent, name, pos, size, anchor);
    auto& t = o.add<engine::Text>();
    t.setText(text);
    t.fontSize = fontSize;
    t.colour = tint;
    t.alignment = align;
    t.raycastTarget = false;
    return t;
}

engine::Button& button(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                       std::string_view caption, Vec2 pos, Vec2 size, Vec4 tint, std::function<void()> onClick,
                       Vec2 anchor, int fontSize) {
    auto& o = group(scene, parent, name, pos, size, anchor);
    auto& img = o.add<engine::Image>();
    img.sprite = engine::Sprite::builtin("rounded");
    img.colour = tint;
    auto& b = o.add<engine::Button>();
    if (onClick) b.addListener(std::move(onClick));
    auto& text = label(scene, o, "Label", caption, Vec2(0.f), size, fontSize);
    text.object().get<engine::RectTransform>()->stretchToParent();
    return b;
}

}  // namespace kit

#include "game/scenes/ui_kit.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace scenes::ui {

engine::SceneObject& canvas(engine::Scene& scene, std::string_view name, int sortOrder) {
    engine::SceneObject& root = scene.create(std::string(name));
    root.setLayer(5);
    root.add<engine::Canvas>().sortOrder = sortOrder;
    root.add<engine::RectTransform>().stretchToParent();
    return root;
}

engine::SceneObject& element(engine::Scene& scene, engine::SceneObject& parent, std::string_view name,
                             const engine::Vec2& anchor, const engine::Vec2& at, const engine::Vec2& size) {
    engine::SceneObject& o = scene.create(std::string(name), &parent);
    o.setLayer(5);
    auto& rect = o.add<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.size = size;
    rect.setAnchoredPosition(at);
    return o;
}

engine::SceneObject& fill(engine::Scene& scene, engine::SceneObject& parent, std::string_view name) {
    engine::SceneObject& o = scene.create(std::string(name), &parent);
    o.setLayer(5);
    o.add<engine::RectTransform>().stretchToParent();
    return o;
}

engine::Image& image(engine::SceneObject& object, const engine::Vec4& colour, std::string_view sprite) {
    auto& img = object.add<engine::Image>();
    img.colour = colour;
    if (!sprite.empty()) img.sprite = engine::Sprite::builtin(sprite);
    return img;
}

engine::Text& text(engine::SceneObject& object, std::string_view content, int fontSize, const engine::Vec4& colour) {
    auto& t = object.add<engine::Text>();
    t.setText(content);
    t.fontSize = fontSize;
    t.colour = colour;
    t.raycastTarget = false;
    return t;
}

engine::Button& button(engine::Scene& scene, engine::SceneObject& parent, std::string_view name,
                       std::string_view label, const engine::Vec2& anchor, const engine::Vec2& at,
                       const engine::Vec2& size, const engine::Vec4& colour, std::function<void()> onClick) {
    engine::SceneObject& o = element(scene, parent, name, anchor, at, size);
    image(o, colour);
    auto& b = o.add<engine::Button>();
    if (onClick) b.addListener(std::move(onClick));
    if (!label.empty()) {
        engine::SceneObject& l = fill(scene, o, "Label");
        // As large as the button's height allows, smaller when a long word would not fit.
        const float byHeight = size.y * 0.42f;
        const float byWidth = 1.45f * size.x / static_cast<float>(label.size() + 1);
        text(l, label, static_cast<int>(byHeight < byWidth ? byHeight : byWidth));
    }
    return b;
}

}  // namespace scenes::ui
