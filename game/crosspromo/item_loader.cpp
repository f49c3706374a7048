/*
 * Empties both scene lists and disables the component, which makes loadStaticItems skip it.
 */
#include "game/crosspromo/item_loader.h"

namespace crosspromo {

void ItemLoader::release() {
    AndroidApps.clear();
    IosApps.clear();
    setEnabled(false);
}

}  // namespace crosspromo
