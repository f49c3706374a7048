/*
 * Lays out the badge as a 260 by 120 picture with no image yet, then gives PictureWhileShown a
 * function that draws the bus; it holds the colour by value, so it outlives this call.
 */
#include "game/scenes/bus_badge.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "game/scenes/loading_art.h"
#include "game/scenes/picture_while_shown.h"
#include "game/scenes/ui_kit.h"

namespace kit {

engine::Image& busBadge(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                        engine::Vec2 pos, float scale, engine::Vec4 body) {
    auto& badge = picture(scene, parent, name, pos, Vec2(260.f, 120.f), nullptr);
    badge.object().add<PictureWhileShown>([body] { return busPicture(body); });
    badge.object().transform().setLocalScale(engine::Vec3(scale, scale, 1.f));
    return badge;
}

}  // namespace kit
