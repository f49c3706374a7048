/*
 * Logs a descriptor's version and app count on one line, without its items.
 */
#include "game/crosspromo/cross_promo_descriptor.h"

#include <string>

#include "engine/core/log.h"

namespace crosspromo {

void CrossPromoDescriptor::Print(engine::Log& log) const {
    log.info("Version: " + std::to_string(Version) + ", AppsCount: " + std::to_string(AppsCount));
}

}  // namespace crosspromo
