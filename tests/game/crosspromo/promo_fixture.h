#pragma once
// A game run against a loopback descriptor server: an engine on a data folder of its own, the
// fake platform, the network service, and helpers to start scenes and read the cache files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/net/data_folder.h"
#include "engine/net/net.h"
#include "engine/platform/fake_platform.h"
#include "engine/ui/ui_system.h"
#include "game/crosspromo/more_apps_handler.h"
#include "game/crosspromo/native_ads_handler.h"
#include "game/crosspromo/self_cross_promotion_handler.h"
#include "tests/support/frames.h"
#include "tests/support/images.h"
#include "tests/support/loopback_server.h"

namespace promotest {

inline constexpr const char* kStore = "https://store.invalid";
inline constexpr const char* kRunningApp = "com.citybus.game";

struct App {
    std::string title;
    std::string id;
    std::string iconPath;  // on the loopback server; "" for an address that fails
};

class PromoFixture : public ::testing::Test {
protected:
    PromoFixture() {
        dataDir = std::filesystem::temp_directory_path() /
                  ("citybus-promo-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        newRun();
    }
    ~PromoFixture() override {
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }

    // A new start of the app on the same data folder: a fresh engine, no download started yet.
    void newRun() {
        engine.reset();
        engine::Engine::Config config;
        config.dataDir = dataDir.string();
        engine = std::make_unique<engine::Engine>(config);
        engine->log().setEcho(false);
        engine->settings().set("StoreWebUrl", kStore);
        engine->settings().set("AppIdentifier", kRunningApp);
        platform = &engine->add(std::make_unique<engine::FakePlatform>());
        net = &engine->add(std::make_unique<engine::Net>());
        engine->add(std::make_unique<engine::UiSystem>());
        crosspromo::SelfCrossPromotionHandler::resetRun();
        crosspromo::NativeAdsHandler::resetRun();
        crosspromo::MoreAppsHandler::resetRun();
        ++runs;
    }

    // Builds and enters a scene, and runs its first frame (Start).
    void enter(const std::function<void(engine::Scene&)>& build) {
        const std::string name = "Scene" + std::to_string(runs) + "_" + std::to_string(++scenes);
        engine->scenes().registerScene(name, scenes, build);
        engine->scenes().loadScene(name);
        engine->runFrame(1.f / 60.f);  // the switch happens at the end of this frame
        engine->runFrame(1.f / 60.f);  // Start
    }

    // Frames until no transfer is running and none starts for a few frames.
    void settle(double limit = 10.0) {
        int quiet = 0;
        ASSERT_TRUE(testsupport::runFramesUntil(
            *engine,
            [&] {
                quiet = net->active() == 0 ? quiet + 1 : 0;
                return quiet >= 5;
            },
            limit));
    }

    std::string descriptor(int version, const std::vector<App>& apps,
                           const char* listKey = "AppsList-Android") {
        std::string s = "{\"Version\": " + std::to_string(version) + ", \"" + listKey + "\": [";
        for (std::size_t i = 0; i < apps.size(); ++i) {
            const App& a = apps[i];
            const std::string icon = a.iconPath.empty() ? server.url("/missing.png") : server.url(a.iconPath);
            s += (i ? ", " : "") + std::string("{\"AppTitle\": \"") + a.title + "\", \"IconUrl\": \"" + icon +
                 "\", \"Id\": \"" + escape(a.id) + "\"}";
        }
        return s + "]}";
    }
    static std::string escape(const std::string& text) {
        std::string out;
        for (char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out;
    }
    // Serves the icons of these apps, each a PNG of its own colour (index i: colourOf(i, salt)).
    void serveIcons(const std::vector<App>& apps, unsigned salt = 0) {
        for (std::size_t i = 0; i < apps.size(); ++i)
            if (!apps[i].iconPath.empty())
                server.serve(apps[i].iconPath,
                             testsupport::makePng(4, 4, colourOf(static_cast<int>(i), salt)));
    }
    static std::uint32_t colourOf(int index, unsigned salt) {
        return (0x20u + 0x30u * static_cast<unsigned>(index)) << 24 | (0x10u + salt * 0x40u) << 16 | 0x80ffu;
    }

    engine::DataFolder files() const { return engine::DataFolder(dataDir.string()); }
    std::optional<std::string> file(const std::string& name) const { return files().read(name); }
    bool exists(const std::string& name) const { return files().exists(name); }
    std::filesystem::file_time_type stamp(const std::string& name) const {
        return std::filesystem::last_write_time(dataDir / name);
    }

    // Log lines that contain the fragment, in order.
    std::vector<std::string> lines(std::string_view fragment) const {
        std::vector<std::string> out;
        for (const auto& l : engine->log().lines())
            if (l.text.find(fragment) != std::string::npos) out.push_back(l.text);
        return out;
    }
    // Position of the first line containing the fragment, or -1.
    int lineIndex(std::string_view fragment) const {
        const auto& all = engine->log().lines();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].text.find(fragment) != std::string::npos) return static_cast<int>(i);
        return -1;
    }

    std::filesystem::path dataDir;
    testsupport::LoopbackServer server;
    std::unique_ptr<engine::Engine> engine;
    engine::FakePlatform* platform = nullptr;
    engine::Net* net = nullptr;
    int runs = 0;
    int scenes = 0;
};

}  // namespace promotest
