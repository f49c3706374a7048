/*
 * Gives the shared card behaviour its log tag, cache names and a static flag, which all instances
 * of the class share.
 */
#include "game/crosspromo/native_ads_handler.h"

#include "game/crosspromo/native_ads_utils.h"

namespace crosspromo {

bool NativeAdsHandler::_updatesChecked = false;

NativeAdsHandler::NativeAdsHandler()
    : CrossPromoHandler(
          Config{"NativeAds: ", NativeAdsUtils::kDescriptorFile, NativeAdsUtils::kIconPrefix, false},
          _updatesChecked) {}

}  // namespace crosspromo
