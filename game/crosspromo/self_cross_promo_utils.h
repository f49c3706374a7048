/*
 * Holds the names that give one feed its own cache files; a name shared with another feed would
 * mix their descriptors or icons.
 */
#pragma once
#include "game/crosspromo/cache_file_helpers.h"

namespace crosspromo {

// The self-promotion feed's cache files.
class SelfCrossPromoUtils : public CacheFileHelpers<SelfCrossPromoUtils> {
public:
    static constexpr const char* MORE_APPS_FILENAME = "Brisel_SelfCrossPromo.json";
    static constexpr const char* kDescriptorFile = MORE_APPS_FILENAME;
    static constexpr const char* kIconPrefix = "SelfCrossPromo_";
};

}  // namespace crosspromo
