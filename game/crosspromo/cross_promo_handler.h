#pragma once
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "game/crosspromo/cross_promo_feed.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace crosspromo {

// A promotion of one of the maker's other apps: an image with its icon and a play button that
// opens its store page, picked at random from the descriptor on each start. The two
// promotion handlers are this behaviour with their own log tag and cache files.
class CrossPromoHandler : public CrossPromoFeed {
public:
    engine::Ref<engine::Image> PromoImage;  // shows the promoted app's icon
    engine::Ref<engine::Button> PlayBtn;    // opens the promoted app's store page

    void start() override;
    engine::Routine updateUI(bool forceReplace) override;

    int promotedIndex() const { return randomNumberofApps; }
    const std::string& promotedId() const { return id; }

protected:
    using CrossPromoFeed::CrossPromoFeed;

private:
    void setPlayAction(std::function<void()> action);
    // The block's children: its frame, the icon and the play button.
    void showBlock(bool shown);

    int randomNumberofApps = 0;
    std::string id;
    std::function<void()> playAction_;
    engine::Button* listenedButton_ = nullptr;
};

}  // namespace crosspromo
