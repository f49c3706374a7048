/*
 * Builds a loading screen as a tree of UI objects under one modal root and hands its moving parts
 * to the LoadingManager on that root. The art, badge and captions stand on their own, while the
 * dots, the slider and the percentage text are linked to the manager as they are made. The panel
 * is shown or hidden only once all of that is done.
 */
#include "game/scenes/loading_panel.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/scenes/bus_badge.h"
#include "game/scenes/loading_art.h"
#include "game/scenes/picture_while_shown.h"
#include "game/scenes/slider_fill.h"
#include "game/scenes/ui_kit.h"
#include "game/shell/loading_manager.h"

namespace kit {

engine::SceneObject& loadingPanel(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                                  bool active) {
    auto& root = modal(scene, parent, name);
    root.get<engine::Image>()->colour = colour::kBackdrop;
    auto& manager = root.add<LoadingManager>();

    // Pictures of their own, shown as drawn (colour white): the skyline and the bus badge,
    // painted while the panel shows.
    picture(scene, root, "Art", Vec2(0.f, 135.f), Vec2(1060.f, 290.f), nullptr)
        .object()
        .add<PictureWhileShown>(skylinePicture);
    busBadge(scene, root, "Badge", Vec2(0.f, 215.f), 0.75f);
    label(scene, root, "Title", "CITY BUS", Vec2(0.f, 115.f), Vec2(900.f, 110.f), 84, colour::kGold);
    label(scene, root, "Hint", "Park on the bay, pick up your passengers, beat the clock!", Vec2(0.f, 35.f),
          Vec2(1000.f, 50.f), 28, colour::kTextSoft);

    label(scene, root, "Caption", "LOADING", Vec2(-30.f, -60.f), Vec2(260.f, 60.f), 40);
    for (int i = 0; i < 3; ++i) {
        auto& dot = image(scene, root, "Dot" + std::to_string(i + 1), Vec2(110.f + 34.f * i, -66.f),
                          Vec2(20.f, 20.f), colour::kGold, "circle");
        // The dots start hidden and join the manager's list from left to right, at x = 110, 144
        // and 178.
        dot.object().setActive(false);
        manager.loadingImages.push_back(&dot);
    }

    auto& bar = group(scene, root, "LoadingBar", Vec2(0.f, -150.f), Vec2(760.f, 36.f));
    auto& slider = bar.add<engine::Slider>();
    slider.interactable = false;
    image(scene, bar, "Track", Vec2(0.f), Vec2(760.f, 36.f), Vec4(0.f, 0.f, 0.f, 0.45f));
    // 12 narrower and 10 lower than the track, which leaves a rim of 6 at the sides and 5 above
    // and below.
    auto& fillImage = image(scene, bar, "Fill", Vec2(0.f), Vec2(748.f, 26.f), colour::kGo);
    fillImage.type = engine::Image::Type::Filled;
    fillImage.fillMethod = engine::Image::FillMethod::Horizontal;
    fillImage.setFillAmount(0.f);
    // The manager gets only the slider; this component holds both the slider and the image.
    auto& fillDriver = bar.add<SliderFill>();
    fillDriver.slider = &slider;
    fillDriver.fill = &fillImage;
    manager.loadingBar = &slider;

    auto& percent = label(scene, root, "LoadingText", "0 %", Vec2(0.f, -210.f), Vec2(300.f, 50.f), 34);
    manager.loadingText = &percent;

    root.setActive(active);
    return root;
}

}  // namespace kit
