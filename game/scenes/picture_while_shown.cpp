/*
 * Calls the paint function at each enabling and puts in an empty sprite at disabling, leaving
 * objects without an image alone.
 */
#include "game/scenes/picture_while_shown.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"

namespace kit {

void PictureWhileShown::onEnable() {
    if (auto* image = object().get<engine::Image>(); image && paint_)
        image->sprite = engine::Sprite::fromTexture(paint_());
}

void PictureWhileShown::onDisable() {
    if (auto* image = object().get<engine::Image>()) image->sprite = engine::Sprite{};
}

}  // namespace kit
