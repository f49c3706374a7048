/*
 * Builds UI elements in layers: an object on the UI layer gets a RectTransform, then an image, a
 * text or a button on top of that. Widgets such as panels, labels and buttons call the plainer
 * helpers and then override single fields, above all whether the image catches pointers, so a
 * change low down reaches the widgets built on it. The builders hand back a reference to the new
 * object or component, which callers go on adjusting.
 */
#include "game/scenes/ui_kit.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/layers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace kit {

namespace {
// The other builders create their objects through here, which is what puts them on the UI layer. A
// null parent makes a root.
engine::SceneObject& element(engine::Scene& scene, engine::SceneObject* parent, const std::string& name) {
    auto& o = scene.create(name, parent);
    o.setLayer(engine::layers::UI);
    return o;
}

// Takes the smaller of 42% of the height and a share of the width, cut to a whole number. The
// extra 1 keeps an empty caption from dividing by zero. "MORE GAMES" on 210 by 90 gets 37.8 by
// height and 1.45 * 210 / 11 = 27.7 by width, so 27. Length is in bytes: a three-byte UTF-8 arrow
// weighs as much as three letters.
int fittedFontSize(std::string_view caption, Vec2 size) {
    const float byHeight = size.y * 0.42f;
    const float byWidth = 1.45f * size.x / static_cast<float>(caption.size() + 1);
    return static_cast<int>(byHeight < byWidth ? byHeight : byWidth);
}
}  // namespace

engine::SceneObject& canvas(engine::Scene& scene, const std::string& name, int sortOrder) {
    auto& root = element(scene, nullptr, name);
    root.add<engine::RectTransform>().stretchToParent();
    root.add<engine::Canvas>().sortOrder = sortOrder;
    return root;
}

engine::SceneObject& group(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           Vec2 pos, Vec2 size, Vec2 anchor) {
    auto& o = element(scene, &parent, name);
    auto& rect = o.add<engine::RectTransform>();
    // Both anchors sit on one point, so the element keeps `size` and does not stretch with its
    // parent.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.size = size;
    rect.setAnchoredPosition(pos);
    return o;
}

engine::SceneObject& fill(engine::Scene& scene, engine::SceneObject& parent, const std::string& name) {
    auto& o = element(scene, &parent, name);
    o.add<engine::RectTransform>().stretchToParent();
    return o;
}

engine::Image& addImage(engine::SceneObject& o, Vec4 tint, std::string_view sprite) {
    auto& img = o.add<engine::Image>();
    if (!sprite.empty()) img.sprite = engine::Sprite::builtin(sprite);
    img.colour = tint;
    return img;
}

engine::Text& addText(engine::SceneObject& o, std::string_view text, int fontSize, Vec4 tint) {
    auto& t = o.add<engine::Text>();
    t.setText(text);
    t.fontSize = fontSize;
    t.colour = tint;
    // Captions lie over the images of buttons and panels, so they let pointers through to them.
    t.raycastTarget = false;
    return t;
}

engine::Image& image(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, Vec2 pos,
                     Vec2 size, Vec4 tint, std::string_view sprite, Vec2 anchor) {
    auto& img = addImage(group(scene, parent, name, pos, size, anchor), tint, sprite);
    img.raycastTarget = false;
    return img;
}

engine::Image& picture(engine::Scene& scene, engine::SceneObject& parent, const std::string& name, Vec2 pos,
                       Vec2 size, std::shared_ptr<const engine::Texture> texture, Vec4 tint) {
    // The empty name skips the built-in sprite, as the texture's own sprite is set right after.
    auto& img = image(scene, parent, name, pos, size, tint, "");
    img.sprite = engine::Sprite::fromTexture(std::move(texture));
    return img;
}

engine::SceneObject& panel(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           Vec2 pos, Vec2 size, Vec4 tint, Vec2 anchor, bool blocking) {
    auto& img = image(scene, parent, name, pos, size, tint, "rounded", anchor);
    // Replaces the false that image() has just set, so it has to come after that call.
    img.raycastTarget = blocking;
    return img.object();
}

engine::SceneObject& modal(engine::Scene& scene, engine::SceneObject& parent, const std::string& name) {
    auto& o = fill(scene, parent, name);
    // Uses addImage, not image(), which would switch pointer catching off and let presses reach
    // the screen behind.
    addImage(o, colour::kDim, "white");
    return o;
}

engine::Text& label(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                    std::string_view text, Vec2 pos, Vec2 size, int fontSize, Vec4 tint,
                    engine::TextAlign align, Vec2 anchor) {
    auto& t = addText(group(scene, parent, name, pos, size, anchor), text, fontSize, tint);
    t.alignment = align;
    return t;
}

engine::Button& button(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                       std::string_view caption, Vec2 pos, Vec2 size, Vec4 tint,
                       std::function<void()> onClick, Vec2 anchor, int fontSize) {
    auto& o = group(scene, parent, name, pos, size, anchor);
    addImage(o, tint);
    auto& b = o.add<engine::Button>();
    // Calling an empty std::function throws, so without a handler no listener is added.
    if (onClick) b.addListener(std::move(onClick));
    if (fontSize == kFitFont) fontSize = fittedFontSize(caption, size);
    addText(fill(scene, o, "Label"), caption, fontSize);
    return b;
}

namespace {
constexpr int kCaptionFont = 22;  // the smallest bold size
constexpr float kCaptionHeight = 28.f;

// Positions count from the centre of `o`, so the foot is at -size.y / 2. For a height of 110 the
// caption's centre is 0.5 * (28 - 110) + 6 = -35; it spans -49 to -21, 6 pixels above the edge at
// -55. The 12 taken off the width leaves 6 at each side.
void captionAtFoot(engine::Scene& scene, engine::SceneObject& o, std::string_view caption, Vec2 size) {
    label(scene, o, "Label", caption, Vec2(0.f, 0.5f * (kCaptionHeight - size.y) + 6.f),
          Vec2(size.x - 12.f, kCaptionHeight), kCaptionFont);
}
}  // namespace

engine::Button& pictureButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                              std::string_view caption, std::shared_ptr<const engine::Texture> picture,
                              Vec2 pos, Vec2 size, Vec4 tint, Vec2 anchor) {
    auto& o = group(scene, parent, name, pos, size, anchor);
    // Takes no click handler, unlike the other buttons: the caller wires up the Button it gets
    // back.
    addImage(o, tint, "").sprite = engine::Sprite::fromTexture(std::move(picture));
    auto& b = o.add<engine::Button>();
    captionAtFoot(scene, o, caption, size);
    return b;
}

engine::Button& iconButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           std::string_view caption, std::shared_ptr<const engine::Texture> icon,
                           Vec2 iconSize, Vec2 pos, Vec2 size, Vec4 tint, std::function<void()> onClick,
                           Vec2 anchor) {
    auto& o = group(scene, parent, name, pos, size, anchor);
    addImage(o, tint);
    auto& b = o.add<engine::Button>();
    if (onClick) b.addListener(std::move(onClick));
    // With a caption the icon moves up by 0.5 * 28 - 4 = 10 pixels to make room; without one it
    // stays centred.
    const float lift = caption.empty() ? 0.f : 0.5f * kCaptionHeight - 4.f;
    picture(scene, o, "Icon", Vec2(0.f, lift), iconSize, std::move(icon)).preserveAspect = true;
    if (!caption.empty()) captionAtFoot(scene, o, caption, size);
    return b;
}

}  // namespace kit
