/*
 * Builds the backdrop, cash panel and free-cash button for menu screens out of the `kit` pieces.
 * Each function adds to the parent it is given, and the caller supplies positions and the click
 * action.
 */
#include "game/scenes/menu_parts.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/ui_kit.h"

namespace kit {

engine::SceneObject& backdrop(engine::Scene& scene, engine::SceneObject& canvas, float skyY,
                              float skyHeight) {
    auto& background = fill(scene, canvas, "Background");
    // The base covers the whole canvas, so it is kept from catching pointer hits.
    addImage(background, colour::kBackdrop, "white").raycastTarget = false;
    auto& sky = image(scene, background, "Sky", Vec2(0.f, skyY), Vec2(0.f, skyHeight), colour::kBackdropTop,
                      "white", kTop);
    // However wide the screen: a band narrower than it reads as bars.
    auto* band = sky.object().get<engine::RectTransform>();
    // Anchored to both top corners, the band takes its width from the screen, and the 0 passed
    // above adds nothing to it.
    band->anchorMin = {0.f, 1.f};
    band->anchorMax = {1.f, 1.f};
    return background;
}

engine::Text& cashPanel(engine::Scene& scene, engine::SceneObject& parent, Vec2 anchor) {
    auto& cash = panel(scene, parent, "Cash", Vec2(0.f), Vec2(280.f, 76.f), colour::kCardLight, anchor);
    image(scene, cash, "Coin", Vec2(-105.f, 0.f), Vec2(48.f, 48.f), colour::kGold, "circle");
    // The text box runs from -75 to 125 and the coin ends at -81. Aligned left, a longer amount
    // grows away from the coin.
    return label(scene, cash, "Amount", "0xp", Vec2(25.f, 0.f), Vec2(200.f, 60.f), 36, colour::kText,
                 engine::TextAlign::MiddleLeft);
}

void freeCashButton(engine::Scene& scene, engine::SceneObject& parent, std::function<void()> onClick,
                    Vec2 anchor) {
    button(scene, parent, "FreeCashButton", "+100xp FREE", Vec2(0.f), Vec2(280.f, 80.f), colour::kAction,
           std::move(onClick), anchor, 28);
}

}  // namespace kit
