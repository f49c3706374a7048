#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/catalogue.h"

namespace engine {

// How the UI's texts read: the catalogue they are drawn through and their size. Only what is
// drawn changes; the texts the game sets, logs and tests read stay English.
class UiLanguage {
public:
    // Text sizes a player may choose, in per cent of the size a layout was made for.
    static constexpr int kTextSizes[] = {100, 125, 150};

    void setCatalogue(std::shared_ptr<const Catalogue> catalogue, std::string code);
    const Catalogue& catalogue() const { return *catalogue_; }
    // "en" until another catalogue is set.
    const std::string& code() const { return code_; }
    std::string localize(std::string_view text) const { return catalogue_->localize(text); }
    // A message being typed in: `typed` is the part of the English `whole` on screen so far;
    // the same share of the translated message shows.
    std::string localizeTyped(std::string_view typed, std::string_view whole) const;

    // Any per-cent value; the settings offer kTextSizes.
    void setTextSizePercent(int percent) {
        textScale_ = percent > 0 ? static_cast<float>(percent) / 100.f : 1.f;
    }
    float textScale() const { return textScale_; }

private:
    std::shared_ptr<const Catalogue> catalogue_ = std::make_shared<Catalogue>();
    std::string code_ = "en";
    float textScale_ = 1.f;
};

}  // namespace engine
