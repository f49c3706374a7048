#pragma once
#include <vector>

#include "engine/core/component.h"
#include "game/crosspromo/item_element.h"

namespace crosspromo {

// The more-apps list set in the scene, shown until the descriptor's first icon is ready.
// This build reads AndroidApps only.
class ItemLoader : public engine::Component {
public:
    std::vector<ItemElement> AndroidApps;
    std::vector<ItemElement> IosApps;

    // Once the rows are built the list is not needed any more: drops it and switches off.
    void release();
};

}  // namespace crosspromo
