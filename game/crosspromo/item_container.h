#pragma once
#include <functional>
#include <string>

#include "engine/ui/sprite.h"

namespace crosspromo {

// What one row (or the promotion) shows: an icon, a name and what its button does.
struct ItemContainer {
    engine::Sprite sprite;
    std::string appName;
    std::function<void()> btnAction;
};

}  // namespace crosspromo
