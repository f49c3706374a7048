#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/data_folder.h"
#include "engine/ui/sprite.h"

namespace engine {
class Texture;
}

namespace crosspromo {

// The cache files of one feed in the persistent data folder: its descriptor and one icon per
// list entry, named only from fixed names and the icon's index.
class PromoFiles {
public:
    // Icons are shown at 140 px or less: a larger picture is refused, downloaded or cached.
    static constexpr int kMaxIconSide = 2048;

    PromoFiles(const std::string& dataDir, std::string descriptorFile, std::string iconPrefix);

    // The descriptor file's full path ("" without a data folder).
    std::string GetSettingsFilePath() const;
    // Whether the descriptor file is cached in the data folder; CrossPromoFeed asks before using it.
    bool ConfigFileExists() const;
    // The icon file's full path by index.
    std::string GetImagePath(int index) const;
    // The decoded image of the file at the path, or nothing when it is missing, no image, or
    // more than kMaxIconSide pixels a side.
    static std::shared_ptr<engine::Texture> LoadPNG(const std::string& path);
    // A sprite of a copy of the whole texture (empty for a texture without pixels).
    static engine::Sprite SpriteFromTex2d(const engine::Texture* texture);
    // The icon of this index as a sprite; empty when it cannot be loaded.
    engine::Sprite GetSprite(int index) const;

    std::optional<std::string> readDescriptor(std::size_t maxBytes) const {
        return folder_.read(descriptorFile_, maxBytes);
    }
    bool writeDescriptor(std::string_view text) const { return folder_.write(descriptorFile_, text); }
    bool iconExists(int index) const { return folder_.exists(iconName(index)); }
    bool writeIcon(int index, std::string_view bytes) const { return folder_.write(iconName(index), bytes); }
    bool deleteIcon(int index) const { return folder_.remove(iconName(index)); }
    std::string iconName(int index) const;

private:
    engine::DataFolder folder_;
    std::string descriptorFile_;
    std::string iconPrefix_;
};

}  // namespace crosspromo
