/*
 * Draws the sandbox's current ad and banners as UI objects. The objects are built once, hidden, on
 * the first sync; each later sync only switches them on or off and updates texts and positions
 * from the state passed in. No ad state is kept here: a press on the skip button goes out through
 * the callback given to the constructor, and the result comes back with the next sync.
 */
#include "engine/ads_sdk/ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/ads_sdk/ad_placeholder.h"
#include "engine/ads_sdk/sandbox_banner.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
constexpr int kSortOrder = 1000;  // above every screen's canvas
const Vec2 kBannerSize{320.f, 50.f};

SceneObject& element(Scene& scene, const char* name, SceneObject& parent) {
    SceneObject& o = scene.create(name, &parent);
    o.add<RectTransform>();
    return o;
}

Text& label(Scene& scene, const char* name, SceneObject& parent, int size) {
    SceneObject& o = element(scene, name, parent);
    auto& text = o.add<Text>();
    text.fontSize = size;
    // Keeps the text from being a pointer target, so a label stretched over the skip button does
    // not take the press meant for the button.
    text.raycastTarget = false;
    return text;
}

// Anchor and pivot of a banner position, as fractions of the screen.
Vec2 anchorOf(BannerPosition p) {
    switch (p) {
        case BannerPosition::Top:
            return {0.5f, 1.f};
        case BannerPosition::Bottom:
            return {0.5f, 0.f};
        case BannerPosition::TopLeft:
            return {0.f, 1.f};
        case BannerPosition::TopRight:
            return {1.f, 1.f};
        case BannerPosition::BottomLeft:
            return {0.f, 0.f};
        case BannerPosition::BottomRight:
            return {1.f, 0.f};
        case BannerPosition::Center:
            return {0.5f, 0.5f};
    }
    // Reached only for a value outside the enumerators; it falls back to bottom centre.
    return {0.5f, 0.f};
}
}  // namespace

AdOverlay::AdOverlay(Engine& engine, std::function<void()> skip) : engine_(engine), skip_(std::move(skip)) {}

void AdOverlay::build() {
    Scene& scene = engine_.scenes().persistent();
    SceneObject& root = scene.create("AdOverlay");
    root.add<RectTransform>().stretchToParent();
    root.add<Canvas>().sortOrder = kSortOrder;
    root_ = &root;

    // The index is also the network: sync() shows network A's banner in strip 0 and network B's in
    // strip 1, so the creation order matters.
    for (int i = 0; i < 2; ++i) {
        SceneObject& strip = element(scene, i == 0 ? "BannerA" : "BannerB", root);
        strip.get<RectTransform>()->size = kBannerSize;
        auto& image = strip.add<Image>();
        image.colour = {0.95f, 0.85f, 0.3f, 1.f};
        bannerLabels_[i] = &label(scene, "Label", strip, 18);
        bannerLabels_[i]->colour = {0.1f, 0.1f, 0.1f, 1.f};
        strip.find("Label")->get<RectTransform>()->stretchToParent();
        strip.setActive(false);
        banners_[i] = &strip;
    }

    SceneObject& panel = element(scene, "Placeholder", root);
    panel.get<RectTransform>()->stretchToParent();
    panel.add<Image>().colour = {0.05f, 0.05f, 0.12f, 1.f};
    title_ = &label(scene, "Title", panel, 40);
    title_->object().get<RectTransform>()->place({0.f, 40.f}, {1100.f, 80.f});
    countdown_ = &label(scene, "Countdown", panel, 24);
    countdown_->object().get<RectTransform>()->place({0.f, -40.f}, {1100.f, 40.f});
    SceneObject& skip = element(scene, "Skip", panel);
    skip.get<RectTransform>()->place({0.f, -200.f}, {220.f, 60.f});
    skip.add<Image>().colour = {0.3f, 0.3f, 0.35f, 1.f};
    skip.add<Button>().addListener([this] {
        if (skip_) skip_();
    });
    label(scene, "Label", skip, 24).setText("Skip (Tab)");
    skip.find("Label")->get<RectTransform>()->stretchToParent();
    skipButton_ = &skip;
    panel.setActive(false);
    panel_ = &panel;
}

void AdOverlay::sync(const AdPlaceholder* placeholder, const std::vector<const SandboxBanner*>& banners) {
    // The reference is empty before the first call and again once the root object has been
    // destroyed; both cases lead to a full build.
    if (!root_) build();
    SceneObject* panel = panel_.get();
    if (!panel) return;
    panel->setActive(placeholder != nullptr);
    if (placeholder) {
        // Texts are compared first and set only when they differ, since sync() runs several times
        // per frame with mostly unchanged content.
        if (title_ && title_->text() != placeholder->text) title_->setText(placeholder->text);
        // Rounds up, so 2.3 s left reads "3 s" and the last fraction of a second still reads "1 s"
        // instead of "0 s".
        const std::string left = "Sandbox ad, closes in " +
                                 std::to_string(static_cast<int>(std::ceil(placeholder->secondsLeft))) + " s";
        if (countdown_ && countdown_->text() != left) countdown_->setText(left);
        if (auto* skip = skipButton_.get()) skip->setActive(placeholder->skippable());
    }
    for (int i = 0; i < 2; ++i) {
        SceneObject* strip = banners_[i].get();
        if (!strip) continue;
        const SandboxBanner* shown = nullptr;
        // There is no break, so if a network has several visible banners the last one in the list
        // wins. A network C banner would have index 2 and match neither strip.
        for (const SandboxBanner* b : banners)
            if (static_cast<int>(b->network()) == i) shown = b;  // A is 0, B is 1
        strip->setActive(shown != nullptr);
        if (!shown) continue;
        auto* rect = strip->get<RectTransform>();
        // With anchors and pivot at the same fraction and a zero offset, the strip sits flush with
        // its edge or corner. TopRight gives {1, 1}, which puts the strip's top right corner on
        // the parent's top right corner.
        rect->anchorMin = rect->anchorMax = rect->pivot = anchorOf(shown->position());
        rect->setAnchoredPosition(Vec2(0.f));
        if (bannerLabels_[i] && bannerLabels_[i]->text() != shown->text())
            bannerLabels_[i]->setText(shown->text());
    }
}

}  // namespace engine
