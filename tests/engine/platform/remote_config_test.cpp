/*
 * Checks how RemoteConfig picks a value without any network: an engine setting comes first, then
 * the applied document, then the local value, and last the caller's fallback. Documents are passed
 * straight to applyDocument(), which also caches them in the data directory. A second engine on
 * the same directory plays the part of the next start.
 */
#include "engine/platform/remote_config.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/platform/fake_platform.h"

namespace fs = std::filesystem;

namespace {

struct RemoteConfigTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        char tmpl[] = "/tmp/citybus-remote-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    std::unique_ptr<engine::Engine> makeEngine() {
        engine::Engine::Config config;
        config.dataDir = dir.string();
        auto e = std::make_unique<engine::Engine>(config);
        e->log().setEcho(false);
        e->add(std::make_unique<engine::FakePlatform>());
        return e;
    }
};

TEST_F(RemoteConfigTest, SettingBeatsDocumentBeatsLocalValue) {
    auto e = makeEngine();
    auto& config = e->platform().remoteConfig();
    // With no source for the key, value() is empty and getBool() returns whatever fallback it was
    // given.
    EXPECT_FALSE(config.value("AdsStatus"));
    EXPECT_TRUE(config.getBool("AdsStatus", true));

    config.setLocal("AdsStatus", "false");
    EXPECT_FALSE(config.getBool("AdsStatus", true));

    // The document says true while the local value says false, and the fallback below is false, so
    // a result of true can only come from the document.
    ASSERT_TRUE(config.applyDocument(R"({"AdsStatus": true, "Other": 3})"));
    EXPECT_TRUE(config.getBool("AdsStatus", false));
    // A JSON number is handed out as its text.
    EXPECT_EQ(config.value("Other"), "3");

    e->settings().set("AdsStatus", "false");
    EXPECT_FALSE(config.getBool("AdsStatus", true));
}

TEST_F(RemoteConfigTest, MalformedDocumentChangesNothing) {
    auto e = makeEngine();
    auto& config = e->platform().remoteConfig();
    ASSERT_TRUE(config.applyDocument(R"({"AdsStatus": false})"));
    EXPECT_FALSE(config.applyDocument("{not json"));
    // This is valid JSON, but the top level must be an object, so it is refused like the
    // unreadable text above.
    EXPECT_FALSE(config.applyDocument("[1, 2]"));
    EXPECT_FALSE(config.getBool("AdsStatus", true));
    // One line for each refused document and none for the one that was applied.
    EXPECT_EQ(e->log().count("RemoteConfig:"), 2u);
}

TEST_F(RemoteConfigTest, DocumentIsCachedForTheNextStart) {
    {
        // The inner scope ends the first engine before the next one starts, so the value can only
        // travel through the file.
        auto e = makeEngine();
        ASSERT_TRUE(e->platform().remoteConfig().applyDocument(R"({"AdsStatus": false})"));
    }
    EXPECT_TRUE(fs::exists(dir / "remote_config.json"));
    auto next = makeEngine();
    EXPECT_FALSE(next->platform().remoteConfig().getBool("AdsStatus", true));
}

TEST_F(RemoteConfigTest, UnreadableValueGivesTheFallback) {
    auto e = makeEngine();
    ASSERT_TRUE(e->platform().remoteConfig().applyDocument(R"({"AdsStatus": "maybe"})"));
    // "maybe" is not a boolean, so the caller gets its fallback even though the key is present.
    EXPECT_TRUE(e->platform().remoteConfig().getBool("AdsStatus", true));
}

}  // namespace
