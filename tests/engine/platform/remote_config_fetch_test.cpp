/*
 * Exercises the whole path of a remote config document: fetched over HTTP from a loopback server,
 * checked, applied and cached as remote_config.json in the data directory. Each engine stands for
 * one start of the program, and engines within a test share dir, so what one caches the next one
 * reads. The fetch makes progress only while frames run, so tests wait for fetchSettled() before
 * they look at the values. Most checks pass a fallback opposite to the document's value, which
 * shows where the answer came from.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.h"
#include "engine/net/net.h"
#include "engine/platform/fake_platform.h"
#include "engine/platform/remote_config.h"
#include "tests/support/frames.h"
#include "tests/support/loopback_server.h"

namespace fs = std::filesystem;

namespace {

struct RemoteConfigFetchTest : ::testing::Test {
    fs::path dir;
    testsupport::LoopbackServer server;
    void SetUp() override {
        char tmpl[] = "/tmp/citybus-fetch-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
    }
    void TearDown() override { fs::remove_all(dir); }
    // An empty url leaves the setting unset, so such an engine has only the cache to go by. Net is
    // added because the fetch needs it.
    std::unique_ptr<engine::Engine> makeEngine(const std::string& url) {
        engine::Engine::Config config;
        config.dataDir = dir.string();
        auto e = std::make_unique<engine::Engine>(config);
        e->log().setEcho(false);
        if (!url.empty()) e->settings().set("RemoteConfigUrl", url);
        e->add(std::make_unique<engine::FakePlatform>());
        e->add(std::make_unique<engine::Net>());
        return e;
    }
};

TEST_F(RemoteConfigFetchTest, FetchedDocumentAppliesAndIsCachedForTheNextStart) {
    server.serve("/config.json", R"({"AdsStatus": false})", 200, "application/json");
    {
        auto e = makeEngine(server.url("/config.json"));
        auto& config = e->platform().remoteConfig();
        // No frame has run yet, so the fetch cannot have finished and the fallback is returned.
        EXPECT_TRUE(config.getBool("AdsStatus", true));
        ASSERT_TRUE(testsupport::runFramesUntil(*e, [&] { return config.fetchSettled(); }));
        EXPECT_FALSE(config.getBool("AdsStatus", true));
        // Further frames after the fetch has settled give a repeated request the chance to show up
        // in the hit count.
        testsupport::runFrames(*e, 5);
        EXPECT_EQ(server.hits("/config.json"), 1);  // once per run
        EXPECT_FALSE(e->log().contains("127.0.0.1"));
    }
    // The next start has the value before (and without) any fetch.
    auto next = makeEngine("");
    EXPECT_FALSE(next->platform().remoteConfig().getBool("AdsStatus", true));
}

TEST_F(RemoteConfigFetchTest, FailedOrMalformedFetchKeepsTheCachedValues) {
    {
        // Applying a document directly also writes the cache, so the failing fetches below have a
        // stored value to keep.
        auto e = makeEngine("");
        ASSERT_TRUE(e->platform().remoteConfig().applyDocument(R"({"AdsStatus": false})"));
    }
    for (const char* path : {"/missing.json", "/broken.json"}) {
        // Only the broken document is served, cut off in the middle of a value. The missing one is
        // never registered, so its request fails.
        if (std::string(path) == "/broken.json") server.serve(path, "{\"AdsStatus\": tru", 200);
        auto e = makeEngine(server.url(path));
        auto& config = e->platform().remoteConfig();
        ASSERT_TRUE(testsupport::runFramesUntil(*e, [&] { return config.fetchSettled(); })) << path;
        // The fallback is true, so false can only come from the cached document.
        EXPECT_FALSE(config.getBool("AdsStatus", true)) << path;
        EXPECT_TRUE(e->log().contains("RemoteConfig:")) << path;
    }
}

// A hostile document is refused before it is parsed and never reaches the cache; one an older
// build cached is removed, so it costs no start after the next.
TEST_F(RemoteConfigFetchTest, OversizedOrDeepDocumentIsRefusedAndNeverCached) {
    struct Case {
        const char* name;
        std::string body;
        const char* logged;
    };
    // The deep body is short but nests 21 levels, the object plus 20 arrays, against a limit of
    // 16. The large one is flat but holds over 70000 bytes against 65536. Both carry AdsStatus
    // false, so a document applied even in part would show.
    const Case cases[] = {
        {"deep", "{\"AdsStatus\": false, \"x\": " + std::string(20, '[') + std::string(20, ']') + "}",
         "RemoteConfig: the document is nested deeper than 16; ignored"},
        {"large", "{\"AdsStatus\": false, \"x\": \"" + std::string(70000, 'a') + "\"}",
         "RemoteConfig: fetch failed (response body larger than 65536 bytes)"},
    };
    for (const Case& c : cases) {
        // Each case starts without a cache file, so one found at the end could only come from the
        // refused document.
        fs::remove_all(dir / "remote_config.json");
        server.serve("/config.json", c.body);
        auto e = makeEngine(server.url("/config.json"));
        auto& config = e->platform().remoteConfig();
        ASSERT_TRUE(testsupport::runFramesUntil(*e, [&] { return config.fetchSettled(); })) << c.name;
        EXPECT_TRUE(e->log().contains(c.logged)) << c.name;
        EXPECT_TRUE(config.getBool("AdsStatus", true)) << c.name;
        EXPECT_FALSE(fs::exists(dir / "remote_config.json")) << c.name;
    }

    // Raised by its setting, the large one is taken and cached.
    auto e = makeEngine(server.url("/config.json"));
    // Set after the engine is built but before its first frame, which is early enough for the
    // fetch to use it. The server still holds the large body from the last turn of the loop.
    e->settings().set("RemoteConfigMaxBytes", "100000");
    ASSERT_TRUE(testsupport::runFramesUntil(*e, [&] { return e->platform().remoteConfig().fetchSettled(); }));
    EXPECT_FALSE(e->platform().remoteConfig().getBool("AdsStatus", true));
    EXPECT_TRUE(fs::exists(dir / "remote_config.json"));
}

TEST_F(RemoteConfigFetchTest, UnusableCacheIsRemovedAtStart) {
    // The first file is nested about a million levels deep. The second is valid JSON, but its
    // 100000 spaces take it over the default size limit.
    for (const std::string& cached : {std::string(1u << 20, '['), std::string(100000, ' ') + "{}"}) {
        {
            std::ofstream out(dir / "remote_config.json", std::ios::binary);
            out << cached;
        }
        auto e = makeEngine("");
        // No frame has run, so the cache is already read and removed while the engine is being put
        // together.
        EXPECT_TRUE(e->log().contains("RemoteConfig: the cached document could not be used; removed"));
        EXPECT_FALSE(fs::exists(dir / "remote_config.json"));
    }
}

}  // namespace
