/*
 * Builds the UI blocks through which a screen promotes other apps: a picture with a play button in
 * one of two layouts, and a button that opens a page of app rows. The public functions create the
 * objects under the given parent, add the crosspromo components and hand them pointers to the
 * widgets, the descriptor's address and the log switch. Loading and showing the apps is left to
 * those components. Rows are not built up front: buildRow is passed on as a function and makes one
 * row per call.
 */
#include "game/scenes/cross_promo_widgets.h"

#include <string>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/crosspromo/item_loader.h"
#include "game/crosspromo/item_view.h"
#include "game/crosspromo/list_fitter.h"
#include "game/crosspromo/more_apps_handler.h"
#include "game/crosspromo/more_apps_scroll_controller.h"
#include "game/crosspromo/native_ads_handler.h"
#include "game/crosspromo/self_cross_promotion_handler.h"
#include "game/scenes/ui_kit.h"

namespace scenes {

namespace {

const engine::Vec4 kPanel{0.08f, 0.1f, 0.14f, 0.92f};
const engine::Vec4 kAccent{0.98f, 0.72f, 0.1f, 1.f};

// Fixes the accent colour, centre anchor and font size 22 for the buttons here. The empty braces
// mean no click action at creation; one is attached later with addListener, or by the component
// that receives the button's pointer.
engine::Button& button(engine::SceneObject& parent, const std::string& name, std::string_view caption,
                       const engine::Vec2& at, const engine::Vec2& size) {
    return kit::button(parent.scene(), parent, name, caption, at, size, kAccent, {}, kit::kCentre, 22);
}

// The block's own setting wins as soon as the key exists; the shared key is read only when it is
// absent.
std::string configUrl(engine::Engine& e, std::string_view own) {
    const auto& s = e.settings();
    return s.has(own) ? s.getString(own) : s.getString("CrossPromoConfigFileUrl");
}

// Chooses block size, icon box and button box together. The code tests only for Card and treats
// anything else as Strip, so a third shape needs its own branch at each choice.
enum class Shape { Card, Strip };

// Card: the icon above the play button (200 x 220). Strip: the icon left of it (320 x 130).
template <class Handler>
Handler& promotion(engine::SceneObject& parent, const std::string& name, const engine::Vec2& position,
                   Shape shape, std::string_view setting) {
    engine::Scene& scene = parent.scene();
    const bool card = shape == Shape::Card;
    const engine::Vec2 blockSize = card ? engine::Vec2{200.f, 220.f} : engine::Vec2{320.f, 130.f};
    engine::SceneObject& block = kit::group(scene, parent, name, position, blockSize);
    kit::addImage(kit::group(scene, block, "Frame", {0.f, 0.f}, blockSize),
                  kPanel);  // hidden until there is an icon
    // Positions are offsets from the block's centre. In the card the icon spans y -42 to 98 and
    // the button -102 to -58, inside a half height of 110. In the strip the icon ends at x -42 and
    // the button starts at -13. Changing one size means checking the others.
    engine::SceneObject& icon = card ? kit::group(scene, block, "PromoImage", {0.f, 28.f}, {140.f, 140.f})
                                     : kit::group(scene, block, "PromoImage", {-95.f, 0.f}, {106.f, 106.f});
    auto& promo = kit::addImage(icon, kit::colour::kText, "white");
    promo.preserveAspect = true;
    auto& play = card ? button(block, "PlayBtn", "Play", {0.f, -80.f}, {150.f, 44.f})
                      : button(block, "PlayBtn", "Play", {62.f, 0.f}, {150.f, 56.f});

    // Handler may be any component with these five fields. They are assigned after add returns, so
    // nothing the handler does while being added can rely on them.
    auto& handler = block.add<Handler>();
    handler.PromoImage = &promo;
    handler.PlayBtn = &play;
    handler.configFileUrl = configUrl(block.engine(), setting);
    handler.logOn = block.engine().settings().getBool("CrossPromoLog", false);
    return handler;
}

// The row template of the more-apps page.
engine::SceneObject& buildRow(engine::Scene& scene) {
    // Created without a parent, so whoever calls this has to place the row in the list. In its 620
    // width the icon ends at x -215, the label runs from -200 to 160 and the button from 190 to
    // 300.
    engine::SceneObject& row = scene.create("AppRow");
    row.add<engine::RectTransform>().place({0.f, 0.f}, {620.f, 96.f});
    kit::addImage(row, {1.f, 1.f, 1.f, 0.08f});
    engine::SceneObject& icon = kit::group(scene, row, "Icon", {-255.f, 0.f}, {80.f, 80.f});
    auto& iconImage = kit::addImage(icon, kit::colour::kText, "white");
    iconImage.preserveAspect = true;
    auto& name = kit::label(scene, row, "Label", "", {-20.f, 0.f}, {360.f, 80.f}, 26, kit::colour::kText,
                            engine::TextAlign::MiddleLeft);
    name.localized = false;  // the promoted app's own name
    auto& get = button(row, "GetBtn", "Get", {245.f, 0.f}, {110.f, 56.f});

    auto& view = row.add<crosspromo::ItemView>();
    view.icon = &iconImage;
    view.appName = &name;
    view.btn = &get;
    return row;
}

}  // namespace

crosspromo::SelfCrossPromotionHandler& addSelfPromotion(engine::SceneObject& parent,
                                                        const engine::Vec2& position) {
    return promotion<crosspromo::SelfCrossPromotionHandler>(parent, "SelfCrossPromo", position, Shape::Card,
                                                            "SelfCrossPromoConfigFileUrl");
}

crosspromo::NativeAdsHandler& addNativeAds(engine::SceneObject& parent, const engine::Vec2& position) {
    return promotion<crosspromo::NativeAdsHandler>(parent, "NativeAds", position, Shape::Strip,
                                                   "NativeAdsConfigFileUrl");
}

// Takes the list by value and moves it into the loader, so the caller's own copy is not tied to
// the page.
crosspromo::MoreAppsHandler& addMoreApps(engine::SceneObject& parent, const engine::Vec2& buttonPosition,
                                         std::vector<crosspromo::ItemElement> editorList) {
    engine::Scene& scene = parent.scene();
    // The handler's object stays active so that it starts with the scene; the page is a child.
    engine::SceneObject& root = kit::fill(scene, parent, "MoreApps");

    auto& open = button(root, "MoreAppsBtn", "More Apps", buttonPosition, {180.f, 56.f});

    engine::SceneObject& page = kit::group(scene, root, "MoreAppsPage", {0.f, 0.f}, {700.f, 620.f});
    kit::addImage(page, kPanel);
    kit::label(scene, page, "Label", "More Apps", {0.f, 270.f}, {500.f, 60.f}, 34);
    auto& close = button(page, "CloseBtn", "Close", {270.f, 270.f}, {120.f, 50.f});
    // Grows downwards from the page's top as the rows arrive.
    engine::SceneObject& content = kit::group(scene, page, "Content", {0.f, -80.f}, {640.f, 0.f}, kit::kTop);
    // With the pivot on the top edge, added height extends downwards only: at a height of 480 the
    // list runs from 80 to 560 below the page's top. The visible 520 ends at 600, leaving 20 above
    // the foot of the 620 page.
    content.get<engine::RectTransform>()->pivot = {0.5f, 1.f};
    content.add<crosspromo::ListFitter>().viewportHeight = 520.f;  // five rows, down to the page's foot
    page.setActive(false);

    // The listeners hold a Ref and test it on each click, since the page may be gone while a
    // button can still call them.
    engine::Ref<engine::SceneObject> pageRef(&page);
    open.addListener([pageRef] {
        if (auto* p = pageRef.get()) p->setActive(true);
    });
    close.addListener([pageRef] {
        if (auto* p = pageRef.get()) p->setActive(false);
    });

    // Loader, row controller and handler are given no pointers to one another here; what they
    // share is the root object. Keep them together on it when rearranging the page.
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
