#pragma once
#include "game/crosspromo/cross_promo_handler.h"

namespace crosspromo {

// The native-ads promotion: log tag "NativeAds: ", cache files of NativeAdsUtils.
class NativeAdsHandler : public CrossPromoHandler {
public:
    NativeAdsHandler();

    engine::Routine updateNativeAds(std::string text) { return acceptDownload(std::move(text)); }

    // A new run of the app (tests): no download started yet.
    static void resetRun() { _updatesChecked = false; }

protected:
    engine::Routine takeDownload(std::string text) override { return updateNativeAds(std::move(text)); }

private:
    static bool _updatesChecked;
};

}  // namespace crosspromo
