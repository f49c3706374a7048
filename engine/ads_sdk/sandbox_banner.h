#pragma once
#include <string>

#include "engine/ads_sdk/ad_types.h"

namespace engine {

// A banner of a sandbox network: a strip at one of seven screen positions. Loaded banners
// are drawn while visible; a destroyed banner ignores every later call.
class SandboxBanner {
public:
    // A banner that cannot load (its network not started, no unit id) never shows.
    SandboxBanner(AdNetwork network, BannerPosition position, bool canLoad)
        : network_(network), position_(position), canLoad_(canLoad) {}

    void load() { loaded_ = canLoad_ && !destroyed_; }
    void show() { visible_ = !destroyed_; }
    void hide() { visible_ = false; }
    void setPosition(BannerPosition position) {
        if (!destroyed_) position_ = position;
    }
    void destroy() {
        destroyed_ = true;
        visible_ = false;
        loaded_ = false;
    }

    AdNetwork network() const { return network_; }
    BannerPosition position() const { return position_; }
    bool loaded() const { return loaded_; }
    // On screen: shown and loaded.
    bool visible() const { return visible_ && loaded_; }
    bool destroyed() const { return destroyed_; }
    // What the renderer writes on the strip.
    std::string text() const;

private:
    AdNetwork network_;
    BannerPosition position_;
    bool canLoad_;
    bool loaded_ = false;
    bool visible_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
