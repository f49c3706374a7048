// The garage and the result screen, as the game builds them, carry the cross-promotion and feed
// it from the configured descriptor address.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads_sdk/ad_sandbox.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/net/data_folder.h"
#include "engine/net/net.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/fake_platform.h"
#include "engine/store/store.h"
#include "engine/tween/tweener.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "game/crosspromo/more_apps_handler.h"
#include "game/crosspromo/more_apps_scroll_controller.h"
#include "game/crosspromo/native_ads_handler.h"
#include "game/crosspromo/self_cross_promotion_handler.h"
#include "game/scenes/scene_list.h"
#include "tests/support/frames.h"
#include "tests/support/images.h"
#include "tests/support/loopback_server.h"

namespace {

namespace fs = std::filesystem;

// Runs the game's own scenes on a headless-style engine with a fake phone, a silent audio device
// and a loopback server that publishes two apps and their icons. Each test enters one scene, lets
// the downloads settle, then looks at three results: the handler the scene built, the files cached
// in the data folder, and the web addresses the fake phone was asked to open.
class Placement : public ::testing::Test {
protected:
    Placement() {
        dataDir = fs::temp_directory_path() / ("citybus-placement-" + std::to_string(::getpid()));
        // The two tests can share a process and therefore this folder name. A descriptor or saved
        // store left behind would let a test pass without downloading anything.
        fs::remove_all(dataDir);
        engine::Engine::Config config;
        config.dataDir = dataDir.string();
        e = std::make_unique<engine::Engine>(config);
        e->log().setEcho(false);
        e->settings().set("CrossPromoConfigFileUrl", server.url("/apps.json"));
        e->settings().set("StoreWebUrl", "https://store.invalid");
        e->add(engine::Store::open(config.dataDir, e->log()));
        platform = &e->add(std::make_unique<engine::FakePlatform>(engine::Platform::Kind::Android));
        e->add(engine::Audio::create(e->log(), true));
        e->add(std::make_unique<engine::Tweener>());
        e->add(std::make_unique<engine::UiSystem>());
        e->add(std::make_unique<engine::PhysicsWorld>());
        e->add(std::make_unique<engine::AdSandbox>());
        net = &e->add(std::make_unique<engine::Net>());
        // These resets are static, so what they clear outlives a single engine; each test has to
        // begin as a new run of the game.
        crosspromo::SelfCrossPromotionHandler::resetRun();
        crosspromo::NativeAdsHandler::resetRun();
        crosspromo::MoreAppsHandler::resetRun();
        scenes::registerAll(e->scenes());

        // The raw string is broken up to splice in the server's address, known only at run time.
        // The order matters below: Ferry is index 0 and Tram is index 1.
        server.serve("/apps.json", R"({"Version": 1, "AppsList-Android": [
            {"AppTitle": "Ferry", "IconUrl": ")" +
                                       server.url("/0.png") + R"(", "Id": "com.maker.ferry"},
            {"AppTitle": "Tram", "IconUrl": ")" +
                                       server.url("/1.png") + R"(", "Id": "com.maker.tram"}]})");
        server.serve("/0.png", testsupport::makePng(8, 8, 0x3080e0ffu));
        server.serve("/1.png", testsupport::makePng(8, 8, 0xe0a020ffu));
    }
    ~Placement() override {
        // The engine owns the store opened in this folder, so it goes before the folder is
        // deleted.
        e.reset();
        fs::remove_all(dataDir);
    }
    // Returns void because ASSERT_TRUE needs to leave the function without a value.
    void enter(const char* scene) {
        e->scenes().loadScene(scene);
        testsupport::runFrames(*e, 3);
        // Counts idle frames in a row, and any network activity sets it back to 0. Idle, idle,
        // active gives 1, 2, 0, and five more idle frames are then needed. A single idle frame
        // would not do, since icons are requested only after the descriptor has arrived.
        int quiet = 0;
        ASSERT_TRUE(
            testsupport::runFramesUntil(*e, [&] { return (quiet = net->active() ? 0 : quiet + 1) >= 5; }));
    }
    template <class T>
    T* find() const {
        return e->scenes().active().findBehaviour<T>(true);
    }

    // Declared before the engine, so it is destroyed after it and outlasts any request still
    // running.
    testsupport::LoopbackServer server;
    fs::path dataDir;
    std::unique_ptr<engine::Engine> e;
    // Both pointers refer to services the engine owns and are valid only until it is reset.
    engine::FakePlatform* platform = nullptr;
    engine::Net* net = nullptr;
};

TEST_F(Placement, GarageCarriesThePromotionAndTheMoreAppsPage) {
    enter("Vehicle Selection");
    auto* promo = find<crosspromo::SelfCrossPromotionHandler>();
    auto* more = find<crosspromo::MoreAppsHandler>();
    ASSERT_NE(promo, nullptr);
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(promo->configFileUrl, server.url("/apps.json"));
    EXPECT_FALSE(promo->PromoImage->sprite.empty());
    EXPECT_NE(promo->PromoImage->sprite.texture(), nullptr);

    engine::DataFolder files(dataDir.string());
    EXPECT_TRUE(files.exists("Brisel_SelfCrossPromo.json"));
    EXPECT_TRUE(files.exists("Brisel_MoreApps.json"));
    // Icon files are numbered from 0, so this one is Tram's, and finding it shows the whole list
    // was fetched.
    EXPECT_TRUE(files.exists("MoreAppIcon_1.png"));
    EXPECT_EQ(more->object().get<crosspromo::MoreAppsScrollController>()->ItemCount(), 2);

    // A first start opens the privacy dialog over everything; accept it like a player would.
    engine::SceneObject* privacy = e->scenes().active().find("Canvas/PrivacyPolicyPanel");
    ASSERT_NE(privacy, nullptr);
    if (privacy->activeInHierarchy()) {
        engine::SceneObject* accept = nullptr;
        // Matches the name and the panel above it, so a button of the same name in another dialog
        // is not pressed.
        for (auto& o : e->scenes().active().objects())
            if (o->name() == "AcceptButton" && o->transform().isChildOf(privacy->transform()))
                accept = o.get();
        ASSERT_NE(accept, nullptr);
        EXPECT_TRUE(e->ui().click(*accept));
        testsupport::runFrames(*e, 3);
    }

    // The more-apps button is shown and opens the page, which lies above the garage.
    engine::SceneObject& button = more->_moreAppsBtn->object();
    ASSERT_TRUE(button.activeInHierarchy());
    EXPECT_TRUE(e->ui().click(button));
    engine::SceneObject* page = more->object().find("MoreAppsPage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->activeInHierarchy());
    e->runFrame(1.f / 60.f);
    // The first row is Ferry, which is why the address expected below ends in its id. That address
    // is the StoreWebUrl setting, the store path and the id.
    EXPECT_TRUE(e->ui().click(*page->find("Content")->transform().child(0)->object().find("GetBtn")));
    ASSERT_FALSE(platform->openedUrls().empty());
    EXPECT_EQ(platform->openedUrls().back(), "https://store.invalid/store/apps/details?id=com.maker.ferry");

    // And the promotion's play button can be reached by a finger too.
    page->find("CloseBtn")->get<engine::Button>()->invokeClick();
    e->runFrame(1.f / 60.f);
    // The row's button has already opened an address, so the check is for one more. Which app the
    // card promotes is left open.
    const std::size_t opened = platform->openedUrls().size();
    EXPECT_TRUE(e->ui().click(promo->PlayBtn->object()));
    EXPECT_EQ(platform->openedUrls().size(), opened + 1);
}

TEST_F(Placement, ResultScreenCarriesTheNativeAd) {
    enter("Game Over");
    auto* ads = find<crosspromo::NativeAdsHandler>();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(engine::DataFolder(dataDir.string()).exists("Brisel_NativeAds.json"));
    EXPECT_NE(ads->PromoImage->sprite.texture(), nullptr);
    EXPECT_TRUE(e->ui().click(ads->PlayBtn->object()));
    // Exactly one, because every test gets a new fake phone with no earlier openings.
    EXPECT_EQ(platform->openedUrls().size(), 1u);
}

}  // namespace
