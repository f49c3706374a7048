// The feeds against a hostile descriptor server on loopback: what a body may cost, and that a
// descriptor and its icons change together.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/crosspromo/descriptor_reader.h"
#include "game/crosspromo/item_view.h"
#include "game/crosspromo/more_apps_scroll_controller.h"
#include "game/scenes/cross_promo_widgets.h"
#include "promo_fixture.h"

namespace {

using promotest::App;
using promotest::kRunningApp;

class HostileFeed : public promotest::PromoFixture {
protected:
    // The garage's pair: the promotion card and the more-apps page, on one shared address.
    void startGarage() {
        engine->settings().set("CrossPromoConfigFileUrl", server.url("/promo.json"));
        enter([&](engine::Scene& s) {
            engine::SceneObject& canvas = s.create("Canvas");
            card = &scenes::addSelfPromotion(canvas, {0.f, 0.f});
            page = &scenes::addMoreApps(canvas, {0.f, -300.f});
        });
    }
    std::vector<std::string> rowNames() const {
        std::vector<std::string> out;
        auto* list = page->object().get<crosspromo::MoreAppsScrollController>();
        for (engine::Transform* t : list->_fitter->transform().children())
            if (!t->object().destroyed())
                out.push_back(t->object().get<crosspromo::ItemView>()->appName->text());
        return out;
    }
    std::vector<std::string> cacheFiles() const {
        std::vector<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(dataDir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool cardShown() const { return card->PlayBtn->object().activeInHierarchy(); }

    crosspromo::SelfCrossPromotionHandler* card = nullptr;
    crosspromo::MoreAppsHandler* page = nullptr;
    std::string published;
};

// Bodies that would have frozen the game or filled its memory: each is refused, logged by both
// feeds, and nothing of it is cached.
TEST_F(HostileFeed, HostileDescriptorsAreRefusedOnceForBothFeedsAndNeverCached) {
    const std::string longTitle =
        descriptor(1, {{std::string(8u << 20, 'T'), "com.maker.a", "/icons/0.png"}});
    const std::string tooLarge = "WWW error: response body larger than 262144 bytes";
    struct Case {
        const char* name;
        std::string body;
        std::string card;  // logged after each tag
        std::string page;
    };
    const Case cases[] = {
        {"8 MB title", longTitle, tooLarge, tooLarge},
        {"33 MB of [", std::string(33u << 20, '['), tooLarge, tooLarge},
        // The page names the reader's reason, the card only that it could not read it.
        {"deep body", "{\"Version\": 1, \"x\": " + std::string(100000, '['), "Json parse error",
         "the descriptor is nested deeper than 16"},
    };
    for (const Case& c : cases) {
        newRun();
        std::filesystem::remove_all(dataDir);
        const int hits = server.hits("/promo.json");
        server.serve("/promo.json", c.body);
        serveIcons({{"A", "com.maker.a", "/icons/0.png"}});
        startGarage();
        settle();
        EXPECT_EQ(server.hits("/promo.json"), hits + 1) << c.name;  // one GET for the two feeds
        EXPECT_EQ(lines("SelfCrossPromo: " + c.card).size(), 1u) << c.name;
        EXPECT_EQ(lines("MoreAppsPage: " + c.page).size(), 1u) << c.name;
        EXPECT_FALSE(exists("Brisel_SelfCrossPromo.json")) << c.name;
        EXPECT_FALSE(exists("Brisel_MoreApps.json")) << c.name;
        EXPECT_EQ(server.hits("/icons/0.png"), 0) << c.name;
        EXPECT_FALSE(cardShown()) << c.name;
    }
}

// With the size limit raised, a long title still arrives cut to what a row can show.
TEST_F(HostileFeed, LongTitleIsCutWhenTheLimitAllowsTheDocument) {
    engine->settings().set("CrossPromoMaxDescriptorBytes", std::to_string(2u << 20));
    published = descriptor(1, {{std::string(1u << 20, 'T'), "com.maker.a", "/icons/0.png"}});
    server.serve("/promo.json", published);
    serveIcons({{"A", "com.maker.a", "/icons/0.png"}});
    startGarage();
    settle();
    EXPECT_EQ(file("Brisel_MoreApps.json").value_or(""), published);  // cached exactly as downloaded
    EXPECT_EQ(rowNames(),
              std::vector<std::string>{std::string(crosspromo::DescriptorReader::kMaxTitleBytes, 'T')});
    EXPECT_TRUE(cardShown());
}

TEST_F(HostileFeed, IconsThatAreTooLargeOrNoImagesAreRefusedAndNotCached) {
    server.serve("/icons/big.png", std::string((1u << 20) + 1, 'x'));
    server.serve("/icons/wide.png", testsupport::makePng(2049, 4, 0xff0000ffu));
    server.serve("/icons/html.png", "<html>not an image</html>");
    server.serve("/icons/ok.png", testsupport::makePng(2048, 2, 0x00ff00ffu));
    published = descriptor(1, {{"Big", "com.maker.big", "/icons/big.png"},
                               {"Wide", "com.maker.wide", "/icons/wide.png"},
                               {"Html", "com.maker.html", "/icons/html.png"},
                               {"Fine", "com.maker.fine", "/icons/ok.png"}});
    server.serve("/promo.json", published);
    startGarage();
    settle();
    EXPECT_EQ(lines("MoreAppsPage: WWW error: response body larger than 1048576 bytes").size(), 1u);
    EXPECT_EQ(lines("MoreAppsPage: Icon 1 refused: 2049 x 4 pixels, more than 2048 a side").size(), 1u);
    EXPECT_EQ(lines("MoreAppsPage: Icon 2 refused: not a PNG or JPEG image").size(), 1u);
    EXPECT_EQ(lines("MoreAppsPage: Failded to load image").size(), 3u);
    EXPECT_EQ(cacheFiles(), (std::vector<std::string>{"Brisel_MoreApps.json", "Brisel_SelfCrossPromo.json",
                                                      "MoreAppIcon_3.png", "SelfCrossPromo_3.png"}));
    EXPECT_EQ(rowNames(), std::vector<std::string>{"Fine"});

    // The icon cap is a setting.
    newRun();
    std::filesystem::remove_all(dataDir);
    engine->settings().set("CrossPromoMaxIconBytes", "100");
    startGarage();
    settle();
    EXPECT_EQ(lines("MoreAppsPage: WWW error: response body larger than 100 bytes").size(),
              3u);  // all but the html
}

TEST_F(HostileFeed, EntriesPastFiftyAreIgnoredWithALogLine) {
    std::vector<App> many;
    for (int i = 0; i < 60; ++i)
        many.push_back({"App" + std::to_string(i), "com.maker.a" + std::to_string(i), "/icons/0.png"});
    serveIcons({many[0]});
    server.serve("/promo.json", descriptor(1, many));
    startGarage();
    settle(30.0);
    EXPECT_EQ(lines("MoreAppsPage: the descriptor lists 60 apps; only the first 50 are used").size(), 1u);
    EXPECT_EQ(server.hits("/icons/0.png"), 100);  // 50 for each feed
    EXPECT_EQ(rowNames().size(), 50u);
    EXPECT_EQ(rowNames().back(), "App49");
    EXPECT_FALSE(exists("MoreAppIcon_50.png"));
}

// An icon is shown only for the entry it was fetched for: a newer descriptor whose icons fail
// leaves no icon of the old list beside its buttons, in this start or the next.
TEST_F(HostileFeed, NewDescriptorNeverShowsTheOldListsIcons) {
    published = descriptor(1, {{"Taxi", "com.maker.taxi", "/v1/0.png"}});
    server.serve("/promo.json", published);
    serveIcons({{"Taxi", "com.maker.taxi", "/v1/0.png"}});
    startGarage();
    settle();
    ASSERT_TRUE(cardShown());
    ASSERT_EQ(rowNames(), std::vector<std::string>{"Taxi"});

    newRun();
    published = descriptor(2, {{"Ferry", "com.maker.ferry", ""}});  // its icon fails
    server.serve("/promo.json", published);
    startGarage();
    settle();
    EXPECT_EQ(file("Brisel_SelfCrossPromo.json").value_or(""), published);
    EXPECT_EQ(card->promotedId(), "com.maker.ferry");
    EXPECT_FALSE(cardShown());  // not Taxi's icon with Ferry's button
    EXPECT_FALSE(exists("SelfCrossPromo_0.png"));
    EXPECT_FALSE(exists("MoreAppIcon_0.png"));
    // The page keeps the rows it has (each with its own icon and link) until a new icon is ready.
    EXPECT_EQ(rowNames(), std::vector<std::string>{"Taxi"});

    newRun();
    server.drop("/promo.json");
    startGarage();
    settle();
    EXPECT_FALSE(cardShown());
    EXPECT_TRUE(rowNames().empty());
    const std::size_t opened = platform->openedUrls().size();
    card->PlayBtn->invokeClick();
    EXPECT_EQ(platform->openedUrls().size(), opened);
}

TEST_F(HostileFeed, OversizedOrDeepCacheFromAnOlderBuildIsReplacedByADownload) {
    ASSERT_TRUE(files().write("Brisel_SelfCrossPromo.json", std::string(300000, '[')));
    ASSERT_TRUE(files().write("SelfCrossPromo_0.png", testsupport::makePng(4, 4, 0xff00ffffu)));
    published = descriptor(1, {{"Taxi", "com.maker.taxi", "/icons/0.png"}});
    server.serve("/promo.json", published);
    serveIcons({{"Taxi", "com.maker.taxi", "/icons/0.png"}});
    startGarage();
    EXPECT_FALSE(cardShown());  // the old icon belongs to no readable descriptor
    settle();
    EXPECT_EQ(file("Brisel_SelfCrossPromo.json").value_or(""), published);
    EXPECT_EQ(file("SelfCrossPromo_0.png").value_or(""), testsupport::makePng(4, 4, colourOf(0, 0)));
    EXPECT_TRUE(cardShown());
}

}  // namespace
