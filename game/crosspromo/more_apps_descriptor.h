#pragma once
#include "game/crosspromo/cross_promo_descriptor.h"

namespace crosspromo {

// The more-apps page reads the same descriptor as the promotions.
using MoreAppsDescriptor = CrossPromoDescriptor;

}  // namespace crosspromo
