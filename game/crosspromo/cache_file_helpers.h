/*
 * Gives static access to the cache files of one feed, taking the data folder from the engine
 * passed in and the file names from the template argument. The calls that take an engine build a
 * fresh PromoFiles each time, so nothing is kept between calls. LoadPNG and SpriteFromTex2d need
 * neither folder nor names and go straight to PromoFiles.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "game/crosspromo/promo_files.h"

namespace crosspromo {

// The static file helpers of one feed, named by Names::kDescriptorFile and Names::kIconPrefix
// (see SelfCrossPromoUtils, NativeAdsUtils and Utils).
template <class Names>
class CacheFileHelpers {
public:
    static PromoFiles files(const engine::Engine& e) {
        return PromoFiles(e.config().dataDir, Names::kDescriptorFile, Names::kIconPrefix);
    }
    static std::string GetSettingsFilePath(const engine::Engine& e) { return files(e).GetSettingsFilePath(); }
    static bool ConfigFileExists(const engine::Engine& e) { return files(e).ConfigFileExists(); }
    static std::string GetImagePath(const engine::Engine& e, int index) {
        return files(e).GetImagePath(index);
    }
    static std::shared_ptr<engine::Texture> LoadPNG(const std::string& path) {
        return PromoFiles::LoadPNG(path);
    }
    static engine::Sprite SpriteFromTex2d(const engine::Texture* texture) {
        return PromoFiles::SpriteFromTex2d(texture);
    }
    static engine::Sprite GetSprite(const engine::Engine& e, int index) { return files(e).GetSprite(index); }
};

}  // namespace crosspromo
