#pragma once
#include <initializer_list>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/scenes/ui_kit.h"

namespace scenes {

// A settings row at (x, y) on `card`: a caption (on the left, or above the buttons) and one button
// per option, each calling `set` with its index; the markers returned (one per option, hidden)
// show which one is chosen.
template <class T>
std::vector<engine::Ref<engine::SceneObject>> optionRow(engine::Scene& scene, engine::SceneObject& card,
                                                        const char* rowName, const char* caption, float y,
                                                        std::initializer_list<const char*> options, T& target,
                                                        void (T::*set)(int), float rowX = 0.f,
                                                        bool captionAbove = false) {
    namespace colour = kit::colour;
    using kit::Vec2;
    auto& row = kit::group(scene, card, rowName, Vec2(rowX, y), Vec2(700.f, 90.f));
    const float width = options.size() == 3 ? 150.f : 200.f;
    float x = captionAbove ? -width / 2.f - 5.f : options.size() == 3 ? -10.f : 40.f;
    if (captionAbove) {
        // Clear of the buttons' tops (40 above the row's middle), whatever the text size.
        kit::label(scene, row, "Caption", caption, Vec2(0.f, 66.f), Vec2(400.f, 48.f), 30, colour::kTextSoft);
    } else {
        // The caption has the row's left part up to the first button, and two lines when a long
        // one needs them at a large text size; no taller than the rows stand apart.
        const float left = -350.f, right = x - width / 2.f - 6.f;
        kit::label(scene, row, "Caption", caption, Vec2((left + right) / 2.f, 0.f), Vec2(right - left, 84.f),
                   30, colour::kTextSoft, engine::TextAlign::MiddleLeft);
    }
    std::vector<engine::Ref<engine::SceneObject>> markers;
    int value = 0;
    for (const char* option : options) {
        auto& b = kit::button(scene, row, option, option, Vec2(x, 0.f), Vec2(width - 12.f, 80.f),
                              colour::kCardLight, kit::call(&target, set, value), kit::kCentre, 26);
        auto& marker = kit::image(scene, b.object(), "Selected", Vec2(0.f, -32.f), Vec2(width - 40.f, 8.f),
                                  colour::kSelected);
        marker.object().setActive(false);
        markers.push_back(&marker.object());
        x += width + 10.f;
        ++value;
    }
    return markers;
}

}  // namespace scenes
