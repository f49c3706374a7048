/*
 * Builds the two kinds of sprite: each factory sets one source and leaves the other empty.
 */
#include "engine/ui/sprite.h"

#include "engine/ui/texture.h"

namespace engine {

Sprite Sprite::builtin(std::string_view name) {
    Sprite s;
    s.name_.assign(name);
    return s;
}

Sprite Sprite::fromTexture(std::shared_ptr<const Texture> texture) {
    Sprite s;
    s.texture_ = std::move(texture);
    return s;
}

}  // namespace engine
