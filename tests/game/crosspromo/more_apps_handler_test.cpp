// The more-apps page: rows from the scene's list, replaced by the descriptor's apps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/texture.h"
#include "engine/ui/ui_system.h"
#include "game/crosspromo/item_loader.h"
#include "game/crosspromo/item_view.h"
#include "game/crosspromo/list_fitter.h"
#include "game/crosspromo/more_apps_scroll_controller.h"
#include "game/scenes/cross_promo_widgets.h"
#include "promo_fixture.h"

namespace {

using promotest::App;
using promotest::kRunningApp;
using promotest::kStore;

// Each test serves or withholds a descriptor, builds the scene through start(), lets the downloads
// finish with settle() and compares the live rows with what it expects. A second start in the same
// test follows newRun(), with the cached files still in place.
class MoreAppsPage : public promotest::PromoFixture {
protected:
    // start() sets this too, but the scrolling test builds its scene without start() and gets the
    // setting from here.
    MoreAppsPage() { engine->settings().set("CrossPromoLog", "true"); }

    // The settings are written before the scene is entered, because the page already fills its
    // rows while it is being entered. The returned reference belongs to that scene, so take the
    // new one after each newRun().
    crosspromo::MoreAppsHandler& start(std::vector<crosspromo::ItemElement> editorList,
                                       const std::string& url) {
        engine->settings().set("MoreAppsConfigFileUrl", url);
        engine->settings().set("CrossPromoLog", "true");
        handler = nullptr;
        enter([&](engine::Scene& s) {
            engine::SceneObject& canvas = s.create("Canvas");
            handler = &scenes::addMoreApps(canvas, {500.f, -300.f}, std::move(editorList));
        });
        return *handler;
    }
    // The middle entry carries the running app's own id. The page must leave it out, so three
    // entries give two rows.
    static std::vector<crosspromo::ItemElement> editorList() {
        return {{engine::Sprite::builtin("circle"), "Editor Taxi", "com.maker.taxi"},
                {engine::Sprite::builtin("circle"), "This game", kRunningApp},
                {engine::Sprite::builtin("circle"), "Editor Ferry", "com.maker.ferry"}};
    }
    // An address on this machine whose download fails, used as a start without network.
    std::string offline() const {
        return "http://127.0.0.1:" + std::to_string(testsupport::closedPort()) + "/apps.json";
    }

    // The served text is kept in published so that a test can compare the cache file with it byte
    // for byte. An app with an empty icon path gets an icon that fails to download.
    void publish(int version, const std::vector<App>& list) {
        published = descriptor(version, list);
        server.serve("/apps.json", published);
        serveIcons(list);
    }

    // The name is a copy, but view points into the scene and is good only until the rows are
    // replaced or a new run begins.
    struct Row {
        std::string name;
        bool hasTexture = false;
        crosspromo::ItemView* view = nullptr;
    };
    // Reads the rows from the scene's child order, which is the order on the page. A replaced row
    // can still be among the children after it was destroyed, so it is skipped; otherwise old and
    // new rows would be counted together.
    std::vector<Row> rows() const {
        std::vector<Row> out;
        auto* list = handler->object().get<crosspromo::MoreAppsScrollController>();
        for (engine::Transform* t : list->_fitter->transform().children()) {
            if (t->object().destroyed()) continue;
            auto* view = t->object().get<crosspromo::ItemView>();
            out.push_back({view->appName->text(), view->icon->sprite.texture() != nullptr, view});
        }
        return out;
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Row& r : rows()) out.push_back(r.name);
        return out;
    }
    // Looks at the button's own flag, whatever the state of its parents.
    bool buttonShown() const { return handler->_moreAppsBtn->object().activeSelf(); }

    crosspromo::MoreAppsHandler* handler = nullptr;
    std::string published;
};

TEST_F(MoreAppsPage, EditorListWithoutNetworkShowsOtherAppsAndTheButton) {
    start(editorList(), offline());
    EXPECT_EQ(names(), (std::vector<std::string>{"Editor Taxi", "Editor Ferry"}));  // at once, in Start
    EXPECT_TRUE(buttonShown());
    settle();
    EXPECT_EQ(lines("MoreAppsPage: WWW error: ").size(), 1u);
    EXPECT_EQ(names(), (std::vector<std::string>{"Editor Taxi", "Editor Ferry"}));
    EXPECT_EQ(rows().size(), static_cast<std::size_t>(
                                 handler->object().get<crosspromo::MoreAppsScrollController>()->ItemCount()));

    // Row 1 is the third entry of the editor list, as the running app was left out before it. Its
    // link must still be the ferry's, so a row may not look up its app by row number.
    const std::size_t opened = platform->openedUrls().size();
    rows().at(1).view->btn->invokeClick();
    ASSERT_EQ(platform->openedUrls().size(), opened + 1);
    EXPECT_EQ(platform->openedUrls().back(), std::string(kStore) + "/store/apps/details?id=com.maker.ferry");

    // The scene's list is let go shortly after it was shown.
    testsupport::runFrames(*engine, 12);
    auto* loader = handler->object().get<crosspromo::ItemLoader>();
    EXPECT_FALSE(loader->enabled());
    EXPECT_TRUE(loader->AndroidApps.empty());
}

TEST_F(MoreAppsPage, DescriptorRowsReplaceTheEditorRowsInItsOrder) {
    start(editorList(), offline());
    settle();
    ASSERT_EQ(names().size(), 2u);

    newRun();
    // The first app's icon fails: the editor rows must stay until the second one is ready.
    publish(1, {{"Bus", "com.maker.bus", ""},
                {"Tram", "com.maker.tram", "/i/1.png"},
                {"Me", kRunningApp, "/i/2.png"},
                {"Ship", "com.maker.ship", "/i/3.png"}});
    start(editorList(), server.url("/apps.json"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Editor Taxi", "Editor Ferry"}));
    settle();
    EXPECT_EQ(names(), (std::vector<std::string>{"Tram", "Ship"}));
    for (const Row& r : rows()) EXPECT_TRUE(r.hasTexture) << r.name;
    EXPECT_EQ(handler->object().get<crosspromo::MoreAppsScrollController>()->ItemCount(), 2);
    EXPECT_TRUE(buttonShown());
    // Only Bus fails. Tram and Ship load, and the running app gets no row.
    EXPECT_EQ(lines("MoreAppsPage: Failded to load image").size(), 1u);
    EXPECT_TRUE(engine->log().contains("MoreAppsPage: First time file load"));
    EXPECT_EQ(file("Brisel_MoreApps.json").value_or(""), published);
    // Icon files are numbered by the entry's place in the descriptor, not by row: Tram is row 0
    // but entry 1, so its file is MoreAppIcon_1.png.
    EXPECT_TRUE(exists("MoreAppIcon_1.png"));
    EXPECT_FALSE(exists("MoreAppIcon_0.png"));

    const std::size_t opened = platform->openedUrls().size();
    rows().at(1).view->btn->invokeClick();
    ASSERT_EQ(platform->openedUrls().size(), opened + 1);
    EXPECT_EQ(platform->openedUrls().back(), std::string(kStore) + "/store/apps/details?id=com.maker.ship");

    // The next start: icon 0 is still missing, so it is tried first and the editor rows stay
    // until that try has failed; then the cached icons fill the rows without any other traffic.
    newRun();
    // Taken before the start to show that no request has reached the server by the time start()
    // returns; what is on the page then comes from the scene's list.
    const int hits = server.totalHits();
    start(editorList(), server.url("/apps.json"));
    EXPECT_EQ(server.totalHits(), hits);
    EXPECT_EQ(names(), (std::vector<std::string>{"Editor Taxi", "Editor Ferry"}));
    settle();
    // These counts cover both runs. The missing icon was tried once in each, the descriptor was
    // fetched once in each, and Tram's icon came from the cache the second time.
    EXPECT_EQ(server.hits("/missing.png"), 2);
    EXPECT_EQ(server.hits("/i/1.png"), 1);
    EXPECT_EQ(server.hits("/apps.json"), 2);
    EXPECT_EQ(names(), (std::vector<std::string>{"Tram", "Ship"}));
}

// With no icon ready, nothing may replace the editor rows. Each of the three failures logs its
// HTTP error and then the failed image.
TEST_F(MoreAppsPage, AllIconsFailingKeepsTheEditorRows) {
    publish(1,
            {{"Bus", "com.maker.bus", ""}, {"Tram", "com.maker.tram", ""}, {"Ship", "com.maker.ship", ""}});
    start(editorList(), server.url("/apps.json"));
    settle();
    EXPECT_EQ(names(), (std::vector<std::string>{"Editor Taxi", "Editor Ferry"}));
    EXPECT_EQ(lines("MoreAppsPage: WWW error: HTTP error 404").size(), 3u);
    EXPECT_EQ(lines("MoreAppsPage: Failded to load image").size(), 3u);
    EXPECT_TRUE(buttonShown());
}

// A descriptor that was read but leaves nothing to show empties the page, unlike one whose icons
// fail, which leaves the editor rows alone. The button is not switched off with the rows: it stays
// on if the editor list turned it on, and in the second run, without an editor list, it never
// comes on.
TEST_F(MoreAppsPage, OnlyTheRunningAppClearsTheListAndKeepsTheButtonAsItWas) {
    publish(1, {{"Me", kRunningApp, "/i/0.png"}});
    start(editorList(), server.url("/apps.json"));
    settle();
    EXPECT_TRUE(names().empty());
    EXPECT_TRUE(buttonShown());  // as the editor list left it

    newRun();
    start({}, server.url("/apps.json"));
    settle();
    EXPECT_TRUE(names().empty());
    EXPECT_FALSE(buttonShown());  // never a row
}

TEST_F(MoreAppsPage, UnreadableDescriptorLogsTheReasonFirst) {
    server.serve("/apps.json", "{\"Version\": 2, ");
    start(editorList(), server.url("/apps.json"));
    settle();
    const int parse = lineIndex("MoreAppsPage: Json parse error");
    // The checks below read the line at parse - 1, so there must be one before it.
    ASSERT_GT(parse, 0);
    const auto& all = engine->log().lines();
    // The reader's own complaint, with the tag, just before.
    EXPECT_EQ(all[static_cast<std::size_t>(parse - 1)].text.rfind("MoreAppsPage: ", 0), 0u);
    EXPECT_EQ(all[static_cast<std::size_t>(parse - 1)].level, engine::Log::Level::Error);
    // Makes sure the line before is the separate reason and not the same general message logged
    // twice.
    EXPECT_NE(all[static_cast<std::size_t>(parse - 1)].text, "MoreAppsPage: Json parse error");
    EXPECT_TRUE(engine->log().contains("MoreAppsPage: Error parsing downloaded descriptor file"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Editor Taxi", "Editor Ferry"}));
    // Text that could not be read must not be cached, or the next start would find it in place of
    // a descriptor.
    EXPECT_FALSE(exists("Brisel_MoreApps.json"));
}

TEST_F(MoreAppsPage, ButtonOpensAndClosesThePage) {
    start(editorList(), offline());
    engine::SceneObject* page = handler->object().find("MoreAppsPage");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->activeSelf());
    handler->_moreAppsBtn->invokeClick();
    EXPECT_TRUE(page->activeSelf());
    // One frame with the page open comes before the positions are compared. A larger y is higher
    // up, so row 0 must have the larger value.
    engine->runFrame(1.f / 60.f);
    // The rows are stacked from the top of the content, in order.
    auto r = rows();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_GT(r[0].view->transform().localPosition().y, r[1].view->transform().localPosition().y);
    page->find("CloseBtn")->get<engine::Button>()->invokeClick();
    EXPECT_FALSE(page->activeSelf());
}

// Eight rows are loaded and five fit. Rows that are not wholly in view stay in the list but are
// made transparent, so rows() still returns eight.
TEST_F(MoreAppsPage, LongListScrollsByDragAndShowsOnlyWholeRows) {
    std::vector<App> eight;
    for (int i = 0; i < 8; ++i)
        eight.push_back({"App" + std::to_string(i), "com.maker.a" + std::to_string(i),
                         "/i/" + std::to_string(i) + ".png"});
    publish(1, eight);
    engine::SceneObject* canvas = nullptr;
    engine->settings().set("MoreAppsConfigFileUrl", server.url("/apps.json"));
    // This test finds its targets by screen position, so the canvas gets a Canvas and a stretched
    // RectTransform, which start() does not add because the other tests invoke the buttons
    // directly.
    enter([&](engine::Scene& s) {
        canvas = &s.create("Canvas");
        canvas->add<engine::Canvas>();
        canvas->add<engine::RectTransform>().stretchToParent();
        handler = &scenes::addMoreApps(*canvas, {500.f, -300.f});
    });
    settle();
    ASSERT_EQ(rows().size(), 8u);
    ASSERT_TRUE(engine->ui().click(handler->_moreAppsBtn->object()));
    engine->runFrame(1.f / 60.f);
    // Gives the indices of the rows in view, judged by the alpha of each row's CanvasGroup.
    auto shown = [&] {
        std::vector<int> out;
        auto r = rows();
        for (std::size_t i = 0; i < r.size(); ++i)
            if (r[i].view->object().get<engine::CanvasGroup>()->alpha > 0.f)
                out.push_back(static_cast<int>(i));
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4}));

    // A finger on a row's name, dragged up by two rows.
    auto* fitter = handler->object().find("MoreAppsPage/Content")->get<crosspromo::ListFitter>();
    // Presses on the middle of row 3, moves by dy and lets go, with a frame after each event so
    // that they are handled one at a time. Row 3 is in view before every drag here, and its
    // rectangle is read anew each time because the rows have moved.
    auto drag = [&](float dy) {
        const engine::Rect r =
            engine->ui().screenRect(*rows().at(3).view->object().get<engine::RectTransform>());
        engine::Vec2 at{r.min.x + 200.f, (r.min.y + r.max.y) * 0.5f};
        engine->input().injectPointer({1, engine::PointerEvent::Action::Down, at});
        engine->runFrame(1.f / 60.f);
        at.y += dy;
        engine->input().injectPointer({1, engine::PointerEvent::Action::Move, at});
        engine->runFrame(1.f / 60.f);
        engine->input().injectPointer({1, engine::PointerEvent::Action::Up, at});
        engine->runFrame(1.f / 60.f);
    };
    // 208 is two rows of 104, so the first row in view goes from 0 to 2.
    drag(208.f);
    EXPECT_FLOAT_EQ(fitter->scrollOffset(), 208.f);
    EXPECT_EQ(shown(), (std::vector<int>{2, 3, 4, 5, 6}));
    const std::size_t opened = platform->openedUrls().size();
    EXPECT_FALSE(engine->ui().click(rows().at(0).view->btn->object()));  // hidden rows take no finger
    EXPECT_EQ(platform->openedUrls().size(), opened);

    // The offset stops at 320, a little over three rows of 104, which leaves rows 3 to 7 in view.
    drag(1000.f);  // no further than the last row
    EXPECT_FLOAT_EQ(fitter->scrollOffset(), 320.f);
    EXPECT_EQ(shown(), (std::vector<int>{3, 4, 5, 6, 7}));
    // Dragging back too far stops at the top, so the offset never turns negative.
    drag(-5000.f);
    EXPECT_FLOAT_EQ(fitter->scrollOffset(), 0.f);
}

}  // namespace
