#pragma once
#include "game/crosspromo/cache_file_helpers.h"

namespace crosspromo {

// The more-apps feed's cache files.
class Utils : public CacheFileHelpers<Utils> {
public:
    static constexpr const char* kDescriptorFile = "Brisel_MoreApps.json";
    static constexpr const char* kIconPrefix = "MoreAppIcon_";
};

}  // namespace crosspromo
