#pragma once
#include "game/crosspromo/cache_file_helpers.h"

namespace crosspromo {

// The native-ads feed's cache files.
class NativeAdsUtils : public CacheFileHelpers<NativeAdsUtils> {
public:
    static constexpr const char* kDescriptorFile = "Brisel_NativeAds.json";
    static constexpr const char* kIconPrefix = "NativeAds_";
};

}  // namespace crosspromo
