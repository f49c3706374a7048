/*
 * Sets up the shared card behaviour with this feed's tag and file names; a static flag of its own
 * keeps its download check separate.
 */
#include "game/crosspromo/self_cross_promotion_handler.h"

#include "game/crosspromo/self_cross_promo_utils.h"

namespace crosspromo {

bool SelfCrossPromotionHandler::_updatesChecked = false;

SelfCrossPromotionHandler::SelfCrossPromotionHandler()
    : CrossPromoHandler(Config{"SelfCrossPromo: ", SelfCrossPromoUtils::kDescriptorFile,
                               SelfCrossPromoUtils::kIconPrefix, false},
                        _updatesChecked) {}

}  // namespace crosspromo
