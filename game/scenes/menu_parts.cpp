#include "game/scenes/menu_parts.h"

#include "engine/ui/image.h"
#include "game/scenes/ui_kit.h"

namespace kit {

engine::SceneObject& backdrop(engine::Scene& scene, engine::SceneObject& canvas, Vec2 skyPos, Vec2 skySize) {
    auto& background = fill(scene, canvas, "Background");
    addImage(background, colour::kBackdrop, "white").raycastTarget = false;
    image(scene, background, "Sky", skyPos, skySize, colour::kBackdropTop, "white", kTop);
    return background;
}

engine::Text& cashPanel(engine::Scene& scene, engine::SceneObject& parent, Vec2 anchor) {
    auto& cash = panel(scene, parent, "Cash", Vec2(0.f), Vec2(280.f, 76.f), colour::kCardLight, anchor);
    image(scene, cash, "Coin", Vec2(-105.f, 0.f), Vec2(48.f, 48.f), colour::kGold, "circle");
    return label(scene, cash, "Amount", "0xp", Vec2(25.f, 0.f), Vec2(200.f, 60.f), 36, colour::kText,
                 engine::TextAlign::MiddleLeft);
}

void freeCashButton(engine::Scene& scene, engine::SceneObject& parent, std::function<void()> onClick,
                    Vec2 anchor) {
    button(scene, parent, "FreeCashButton", "+100xp FREE", Vec2(0.f), Vec2(280.f, 80.f), colour::kAction,
           std::move(onClick), anchor, 28);
}

}  // namespace kit
