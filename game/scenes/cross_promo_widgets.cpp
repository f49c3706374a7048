#include "game/scenes/cross_promo_widgets.h"

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/crosspromo/item_loader.h"
#include "game/crosspromo/item_view.h"
#include "game/crosspromo/list_fitter.h"
#include "game/crosspromo/more_apps_handler.h"
#include "game/crosspromo/more_apps_scroll_controller.h"
#include "game/crosspromo/native_ads_handler.h"
#include "game/crosspromo/self_cross_promotion_handler.h"

namespace scenes {

namespace {

const engine::Vec4 kPanel{0.08f, 0.1f, 0.14f, 0.92f};
const engine::Vec4 kAccent{0.98f, 0.72f, 0.1f, 1.f};
const engine::Vec4 kInk{1.f, 1.f, 1.f, 1.f};

engine::SceneObject& element(engine::SceneObject& parent, std::string name, const engine::Vec2& at,
                             const engine::Vec2& size) {
    engine::SceneObject& o = parent.scene().create(std::move(name), &parent);
    o.add<engine::RectTransform>().place(at, size);
    return o;
}

engine::Image& image(engine::SceneObject& o, const engine::Vec4& colour, std::string_view sprite = "rounded") {
    auto& img = o.add<engine::Image>();
    img.colour = colour;
    img.sprite = engine::Sprite::builtin(sprite);
    return img;
}

engine::Text& label(engine::SceneObject& parent, std::string text, int size, const engine::Vec2& at,
                    const engine::Vec2& box) {
    engine::SceneObject& o = element(parent, "Label", at, box);
    auto& t = o.add<engine::Text>();
    t.setText(text);
    t.fontSize = size;
    t.colour = kInk;
    t.raycastTarget = false;
    return t;
}

engine::Button& button(engine::SceneObject& parent, std::string name, std::string text, const engine::Vec2& at,
                       const engine::Vec2& size) {
    engine::SceneObject& o = element(parent, std::move(name), at, size);
    image(o, kAccent);
    label(o, std::move(text), 22, {0.f, 0.f}, size);
    return o.add<engine::Button>();
}

std::string configUrl(engine::Engine& e, std::string_view own) {
    const auto& s = e.settings();
    return s.has(own) ? s.getString(own) : s.getString("CrossPromoConfigFileUrl");
}

enum class Shape { Card, Strip };

// Card: the icon above the play button (200 x 220). Strip: the icon left of it (320 x 130).
template <class Handler>
Handler& promotion(engine::SceneObject& parent, std::string name, const engine::Vec2& position, Shape shape,
                   std::string_view setting) {
    const bool card = shape == Shape::Card;
    engine::SceneObject& block =
        element(parent, std::move(name), position, card ? engine::Vec2{200.f, 220.f} : engine::Vec2{320.f, 130.f});
    const engine::Vec2 blockSize = card ? engine::Vec2{200.f, 220.f} : engine::Vec2{320.f, 130.f};
    image(element(block, "Frame", {0.f, 0.f}, blockSize), kPanel);  // hidden with the rest until there is an icon
    engine::SceneObject& icon = card ? element(block, "PromoImage", {0.f, 28.f}, {140.f, 140.f})
                                     : element(block, "PromoImage", {-95.f, 0.f}, {106.f, 106.f});
    auto& promo = image(icon, kInk, "white");
    promo.preserveAspect = true;
    auto& play = card ? button(block, "PlayBtn", "Play", {0.f, -80.f}, {150.f, 44.f})
                      : button(block, "PlayBtn", "Play", {62.f, 0.f}, {150.f, 56.f});

    auto& handler = block.add<Handler>();
    handler.PromoImage = &promo;
    handler.PlayBtn = &play;
    handler.configFileUrl = configUrl(block.engine(), setting);
    handler.logOn = block.engine().settings().getBool("CrossPromoLog", false);
    return handler;
}

// The row template of the more-apps page.
engine::SceneObject& buildRow(engine::Scene& scene) {
    engine::SceneObject& row = scene.create("AppRow");
    row.add<engine::RectTransform>().place({0.f, 0.f}, {620.f, 96.f});
    image(row, {1.f, 1.f, 1.f, 0.08f});
    engine::SceneObject& icon = element(row, "Icon", {-255.f, 0.f}, {80.f, 80.f});
    auto& iconImage = image(icon, kInk, "white");
    iconImage.preserveAspect = true;
    auto& name = label(row, "", 26, {-20.f, 0.f}, {360.f, 80.f});
    name.alignment = engine::TextAlign::MiddleLeft;
    auto& get = button(row, "GetBtn", "Get", {245.f, 0.f}, {110.f, 56.f});

    auto& view = row.add<crosspromo::ItemView>();
    view.icon = &iconImage;
    view.appName = &name;
    view.btn = &get;
    return row;
}

}  // namespace

crosspromo::SelfCrossPromotionHandler& addSelfPromotion(engine::SceneObject& parent, const engine::Vec2& position) {
    return promotion<crosspromo::SelfCrossPromotionHandler>(parent, "SelfCrossPromo", position, Shape::Card,
                                                            "SelfCrossPromoConfigFileUrl");
}

crosspromo::NativeAdsHandler& addNativeAds(engine::SceneObject& parent, const engine::Vec2& position) {
    return promotion<crosspromo::NativeAdsHandler>(parent, "NativeAds", position, Shape::Strip, "NativeAdsConfigFileUrl");
}

crosspromo::MoreAppsHandler& addMoreApps(engine::SceneObject& parent, const engine::Vec2& buttonPosition,
                                         std::vector<crosspromo::ItemElement> editorList) {
    engine::Scene& scene = parent.scene();
    // The handler's object stays active so that it starts with the scene; the page is a child.
    engine::SceneObject& root = scene.create("MoreApps", &parent);
    root.add<engine::RectTransform>().stretchToParent();

    auto& open = button(root, "MoreAppsBtn", "More Apps", buttonPosition, {180.f, 56.f});

    engine::SceneObject& page = element(root, "MoreAppsPage", {0.f, 0.f}, {700.f, 620.f});
    image(page, kPanel);
    label(page, "More Apps", 34, {0.f, 270.f}, {500.f, 60.f});
    auto& close = button(page, "CloseBtn", "Close", {270.f, 270.f}, {120.f, 50.f});
    engine::SceneObject& content = scene.create("Content", &page);
    auto& contentRect = content.add<engine::RectTransform>();
    contentRect.anchorMin = {0.5f, 1.f};
    contentRect.anchorMax = {0.5f, 1.f};
    contentRect.pivot = {0.5f, 1.f};
    contentRect.size = {640.f, 0.f};
    contentRect.setAnchoredPosition({0.f, -80.f});
    content.add<crosspromo::ListFitter>().viewportHeight = 520.f;  // five rows, down to the page's foot
    page.setActive(false);

    engine::Ref<engine::SceneObject> pageRef(&page);
    open.addListener([pageRef] {
        if (auto* p = pageRef.get()) p->setActive(true);
    });
    close.addListener([pageRef] {
        if (auto* p = pageRef.get()) p->setActive(false);
    });

    auto& loader = root.add<crosspromo::ItemLoader>();
    loader.AndroidApps = std::move(editorList);
    auto& rows = root.add<crosspromo::MoreAppsScrollController>();
    rows._itemPrefab = buildRow;
    rows._fitter = &content;
    auto& handler = root.add<crosspromo::MoreAppsHandler>();
    handler._moreAppsBtn = &open;
    handler.configFileUrl = configUrl(root.engine(), "MoreAppsConfigFileUrl");
    handler.logOn = root.engine().settings().getBool("CrossPromoLog", false);
    return handler;
}

}  // namespace scenes
