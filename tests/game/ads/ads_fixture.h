#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ads_sdk/ad_sandbox.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/platform/fake_platform.h"
#include "engine/platform/remote_config.h"
#include "engine/store/store.h"
#include "game/ads/ads_loader.h"
#include "game/scenes/ads_manager.h"

// An engine with the saved store, a fake phone and the ad sandbox; one scene holding the ad
// layer's object. Every network starts with ids and fills at once unless a test says
// otherwise before start().
struct AdsFixture : ::testing::Test {
    engine::Engine engine{engine::Engine::Config{}};
    engine::Store& store = engine.add(engine::Store::open("", engine.log()));
    engine::FakePlatform& platform =
        engine.add(std::make_unique<engine::FakePlatform>(engine::Platform::Kind::Android));
    engine::AdSandbox& sandbox = engine.add(std::make_unique<engine::AdSandbox>());
    std::function<void(engine::Scene&)> build = [](engine::Scene& s) { scenes::buildAdsManager(s); };

    AdsFixture() {
        engine.log().setEcho(false);
        for (const char* key : {"NetAAppId", "NetABannerId", "NetAInterstitialId", "NetARewardedVideoId",
                                "NetCAdId", "NetBSdkKey"})
            engine.settings().set(key, "test-id");
        for (const char* net : {"NetA", "NetB", "NetC"}) {
            engine.settings().set(std::string(net) + "LoadDelay", "0");
            fill(net, "1");
        }
        engine.settings().set("AdShowSeconds", "0.5");
    }
    void fill(const std::string& net, const std::string& rate) {
        engine.settings().set(net + "FillRate", rate);
    }
    void noFill() {
        for (const char* net : {"NetA", "NetB", "NetC"}) fill(net, "0");
    }

    // Builds the scene and runs its first frame (awake, then start).
    void begin() {
        engine.scenes().registerScene("Ads Test", 0, [this](engine::Scene& s) { build(s); });
        engine.scenes().loadScene("Ads Test");
        frames(2);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.f / 60);
    }
    // Lets the ad on screen run to its end, and every report reach the main thread.
    void finishAd() {
        for (int i = 0; i < 600 && sandbox.placeholder(); ++i) frames(1);
        sandbox.waitForWorkers();
        frames(1);
    }
    void skipAd() {
        sandbox.skip();
        sandbox.waitForWorkers();
        frames(1);
    }
    AdsLoader& ads() { return *AdsLoader::instance; }
    std::size_t shown() const { return sandbox.shownAds().size(); }
};
