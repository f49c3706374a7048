#pragma once
#include <vector>

#include "game/crosspromo/app_item.h"

namespace crosspromo {

// A parsed descriptor: its version and the promoted apps in order (an app's position is its
// icon index).
struct CrossPromoDescriptor {
    int Version = 0;
    int AppsCount = 0;  // Items.size()
    std::vector<AppItem> Items;

    // Debug helper.
    void Print(engine::Log& log) const;
};

}  // namespace crosspromo
