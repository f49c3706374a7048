#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/component.h"

namespace engine {
class Image;
class Texture;
}  // namespace engine

namespace kit {

// Gives its object's image a painted picture while the image is shown, and takes it back when
// it is hidden. Panels built hidden for later (a loading panel in the HUD) then hold no picture
// through a whole drive.
class PictureWhileShown : public engine::Component {
public:
    using Paint = std::function<std::shared_ptr<const engine::Texture>()>;
    explicit PictureWhileShown(Paint paint) : paint_(std::move(paint)) {}

    void onEnable() override;
    void onDisable() override;

private:
    Paint paint_;
};

}  // namespace kit
