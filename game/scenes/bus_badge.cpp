#include "game/scenes/bus_badge.h"

#include "engine/core/scene_object.h"
#include "game/scenes/ui_kit.h"

namespace kit {

engine::SceneObject& busBadge(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                              engine::Vec2 pos, float scale, engine::Vec4 body) {
    auto& root = group(scene, parent, name, pos, Vec2(260.f, 120.f));
    root.transform().setLocalScale(engine::Vec3(scale, scale, 1.f));
    image(scene, root, "Body", Vec2(0.f, 8.f), Vec2(250.f, 86.f), body);
    for (int i = 0; i < 4; ++i)
        image(scene, root, "Window" + std::to_string(i + 1), Vec2(-80.f + 46.f * i, 22.f), Vec2(38.f, 30.f),
              Vec4(0.55f, 0.80f, 0.95f, 1.f));
    image(scene, root, "Door", Vec2(104.f, 8.f), Vec2(28.f, 64.f), Vec4(0.35f, 0.55f, 0.70f, 1.f));
    image(scene, root, "Stripe", Vec2(0.f, -14.f), Vec2(250.f, 10.f), Vec4(0.15f, 0.15f, 0.18f, 1.f), "white");
    for (int i = 0; i < 2; ++i) {
        const float x = i == 0 ? -70.f : 70.f;
        image(scene, root, "Wheel" + std::to_string(i + 1), Vec2(x, -40.f), Vec2(44.f, 44.f),
              Vec4(0.1f, 0.1f, 0.12f, 1.f), "circle");
        image(scene, root, "Hub" + std::to_string(i + 1), Vec2(x, -40.f), Vec2(18.f, 18.f),
              Vec4(0.75f, 0.75f, 0.78f, 1.f), "circle");
    }
    return root;
}

}  // namespace kit
