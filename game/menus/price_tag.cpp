/*
 * Rewrites the caption on enabling and again on each update from the store and the price, so a
 * purchase shows without any notification.
 */
#include "game/menus/price_tag.h"

#include "engine/core/engine.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "game/effects/cash_text.h"
#include "game/shell/keys.h"

void PriceTag::refresh() {
    engine::Text* text = caption.get();
    if (!text) return;
    if (engine().store().get(keys::vehicleOwned(bus)) != 0)
        text->setText("OWNED");
    else
        text->setText(price == 0 ? std::string("FREE") : cashText(price));
}
