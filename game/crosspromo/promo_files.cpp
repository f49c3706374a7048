/*
 * Maps a feed's descriptor and icon indexes to files in the data folder and turns a cached icon
 * into a sprite. GetSprite chains the steps: path, decoded texture, sprite. A failure at any step
 * passes on as null and ends as an empty sprite, so callers test only the result.
 */
#include "game/crosspromo/promo_files.h"

#include <fstream>
#include <iterator>

#include "engine/net/image_decoder.h"
#include "engine/ui/texture.h"

namespace crosspromo {

PromoFiles::PromoFiles(const std::string& dataDir, std::string descriptorFile, std::string iconPrefix)
    : folder_(dataDir), descriptorFile_(std::move(descriptorFile)), iconPrefix_(std::move(iconPrefix)) {}

std::string PromoFiles::iconName(int index) const { return iconPrefix_ + std::to_string(index) + ".png"; }

std::string PromoFiles::GetSettingsFilePath() const { return folder_.pathOf(descriptorFile_); }

bool PromoFiles::ConfigFileExists() const { return folder_.exists(descriptorFile_); }

std::string PromoFiles::GetImagePath(int index) const { return folder_.pathOf(iconName(index)); }

std::shared_ptr<engine::Texture> PromoFiles::LoadPNG(const std::string& path) {
    if (path.empty()) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size is read from the header before decoding, so a small file that declares a huge
    // picture is dropped before its pixels are unpacked.
    const auto declared = engine::ImageDecoder::declaredSize(bytes);
    if (!declared || declared->width > kMaxIconSide || declared->height > kMaxIconSide) return nullptr;
    auto image = engine::ImageDecoder::decode(bytes);
    if (!image) return nullptr;
    auto texture = std::make_shared<engine::Texture>();
    texture->width = image->width;
    texture->height = image->height;
    texture->rgba = std::move(image->rgba);
    return texture;
}

engine::Sprite PromoFiles::SpriteFromTex2d(const engine::Texture* texture) {
    if (!texture || !texture->valid()) return {};
    return engine::Sprite::fromTexture(std::make_shared<const engine::Texture>(*texture));
}

engine::Sprite PromoFiles::GetSprite(int index) const {
    // The texture from LoadPNG lives only until the end of this statement, which is enough because
    // SpriteFromTex2d copies it.
    return SpriteFromTex2d(LoadPNG(GetImagePath(index)).get());
}

}  // namespace crosspromo
