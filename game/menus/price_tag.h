#pragma once
#include "engine/core/behaviour.h"

namespace engine {
class Text;
}

// A bus's price on its detail panel, or "OWNED" once the player has it: the garage sells a
// bus once, so a bought one shows no price.
class PriceTag : public engine::Behaviour {
public:
    int bus = 1;    // 1..6
    int price = 0;  // cash; 0 reads as free
    engine::Ref<engine::Text> caption;

    void onEnable() override { refresh(); }
    void update() override { refresh(); }

private:
    void refresh();
};
