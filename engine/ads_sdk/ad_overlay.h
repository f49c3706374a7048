#pragma once
#include <functional>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Engine;
class SceneObject;
class SandboxBanner;
class Text;
struct AdPlaceholder;

// The sandbox's ads as UI objects, on a canvas above every screen in the persistent scene
// ("AdOverlay"): the full-screen placeholder ("Placeholder", with "Title", "Countdown" and,
// for videos, a "Skip" button) blocks the pointers to the game below it; the banners
// ("BannerA", "BannerB") are 320 x 50 strips at their positions.
class AdOverlay {
public:
    AdOverlay(Engine& engine, std::function<void()> skip);

    // Mirrors what the sandbox shows now; rebuilds the objects if they were destroyed.
    void sync(const AdPlaceholder* placeholder, const std::vector<const SandboxBanner*>& banners);
    SceneObject* root() const { return root_.get(); }

private:
    void build();

    Engine& engine_;
    std::function<void()> skip_;
    Ref<SceneObject> root_;
    Ref<SceneObject> panel_;
    Ref<SceneObject> skipButton_;
    Ref<Text> title_;
    Ref<Text> countdown_;
    Ref<SceneObject> banners_[2];
    Ref<Text> bannerLabels_[2];
};

}  // namespace engine
