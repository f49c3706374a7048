#pragma once
#include <string>

#include "engine/ui/sprite.h"

namespace crosspromo {

// One app of the list set in the scene.
struct ItemElement {
    engine::Sprite AppIcon;
    std::string AppName;
    std::string AppId;  // store identifier
};

}  // namespace crosspromo
