/*
 * Runs the HTTP service end to end against a server on the loopback interface, covering bodies,
 * errors, redirects, size limits, timeouts and dropped requests. get() hands back a shared request
 * at once, and the transfer advances as the engine runs frames, so tests call finish() before
 * reading a result. Refused requests are the exception: they come back already done. The request's
 * lifetime matters too, because a transfer stops once its caller lets go of the handle.
 */
#include "engine/net/net.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "tests/support/frames.h"
#include "tests/support/loopback_server.h"

namespace {

using testsupport::LoopbackServer;
using testsupport::runFramesUntil;

class NetTest : public ::testing::Test {
protected:
    NetTest() : engine(engine::Engine::Config{}) {
        engine.log().setEcho(false);
        // The engine owns the service; `net` is a plain pointer that stays valid as long as the
        // engine does.
        net = &engine.add(std::make_unique<engine::Net>());
    }
    // Keeps frames running until the request is done or the limit is used up. Callers assert the
    // result, so a request that hangs fails its test instead of blocking it.
    bool finish(const std::shared_ptr<engine::HttpRequest>& r, double limit = 10.0) {
        return runFramesUntil(
            engine, [&] { return r->done(); }, limit);
    }

    engine::Engine engine;
    engine::Net* net = nullptr;
    LoopbackServer server;
};

TEST_F(NetTest, BodyArrivesUnchangedAsTextAndBytes) {
    // The length is given because the bytes contain a zero, at which a plain literal would be cut
    // off.
    std::string binary("PNG\0\x01\xff\r\n", 8);
    server.serve("/a.json", R"({"Version": 3})", 200, "application/json");
    server.serve("/icon.png", binary);
    auto text = net->get(server.url("/a.json"));
    auto bytes = net->get(server.url("/icon.png"));
    EXPECT_FALSE(text->done());  // nothing happens before the engine polls
    ASSERT_TRUE(finish(text));
    ASSERT_TRUE(finish(bytes));
    EXPECT_TRUE(text->ok()) << text->error();
    EXPECT_EQ(text->status(), 200);
    EXPECT_EQ(text->text(), R"({"Version": 3})");
    ASSERT_TRUE(bytes->ok()) << bytes->error();
    ASSERT_EQ(bytes->bytes().size(), binary.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->bytes().data()), bytes->bytes().size()),
              binary);
    EXPECT_EQ(net->active(), 0u);
    EXPECT_EQ(server.hits("/a.json"), 1);
}

TEST_F(NetTest, FailuresCarryAnErrorTextAndNoBody) {
    // This error reply has a body of its own, which must not reach the caller as text.
    server.serve("/gone", "server says no", 503);
    struct Case {
        std::string url;
        std::string fragment;
    };
    // The closed port has no status code to look for. Its empty fragment matches any string at
    // position 0, so that case rests on the check that the error text is not empty.
    const Case cases[] = {
        {server.url("/missing"), "404"},
        {server.url("/gone"), "503"},
        {"http://127.0.0.1:" + std::to_string(testsupport::closedPort()) + "/x", ""},
    };
    for (const auto& c : cases) {
        auto r = net->get(c.url);
        ASSERT_TRUE(finish(r)) << c.url;
        EXPECT_FALSE(r->ok()) << c.url;
        EXPECT_FALSE(r->error().empty()) << c.url;
        EXPECT_NE(r->error().find(c.fragment), std::string::npos) << r->error();
        EXPECT_TRUE(r->text().empty()) << c.url;
    }
}

TEST_F(NetTest, OnlyWebAddressesAreFetched) {
    for (const char* url :
         {"", "file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "/etc/passwd"}) {
        auto r = net->get(url);
        EXPECT_TRUE(r->done()) << url;  // refused before any transfer starts
        EXPECT_FALSE(r->ok()) << url;
        EXPECT_TRUE(r->text().empty()) << url;
    }
    EXPECT_EQ(net->active(), 0u);
    // Refused addresses count as started too: five URLs, five requests, none of them active.
    EXPECT_EQ(net->started(), 5u);
}

TEST_F(NetTest, RedirectsAreFollowedOnlyToWebAddresses) {
    server.serve("/real", "moved here");
    server.redirect("/old", server.url("/real"));
    server.redirect("/sneaky", "file:///etc/hostname");  // would read a local file
    auto moved = net->get(server.url("/old"));
    // The address passed to get() is an acceptable one here; the scheme has to be checked again
    // for the redirect target.
    auto sneaky = net->get(server.url("/sneaky"));
    ASSERT_TRUE(finish(moved));
    ASSERT_TRUE(finish(sneaky));
    EXPECT_TRUE(moved->ok()) << moved->error();
    EXPECT_EQ(moved->text(), "moved here");
    EXPECT_FALSE(sneaky->ok());
    EXPECT_TRUE(sneaky->text().empty());
}

TEST_F(NetTest, OfflineFailsEveryRequestAtOnce) {
    // This service is not added to the engine, so the test calls beginFrame() itself to show that
    // even a poll sends nothing.
    engine::Net offline(false);
    server.serve("/a", "a");
    auto r = offline.get(server.url("/a"));
    EXPECT_TRUE(r->done());
    EXPECT_EQ(r->error(), "no internet connection");
    offline.beginFrame();
    EXPECT_EQ(server.totalHits(), 0);
}

TEST_F(NetTest, BodyLargerThanTheLimitFails) {
    // Set after the fixture has added the service, so the limit cannot be fixed when the service
    // is constructed or added.
    engine.settings().set("NetMaxBodyBytes", "1000");
    server.serve("/small", std::string(1000, 'a'));
    // One byte over. The limit is inclusive: 1000 bytes pass, 1001 fail.
    server.serve("/big", std::string(1001, 'b'));
    auto small = net->get(server.url("/small"));
    auto big = net->get(server.url("/big"));
    ASSERT_TRUE(finish(small));
    ASSERT_TRUE(finish(big));
    EXPECT_TRUE(small->ok()) << small->error();
    EXPECT_EQ(small->text().size(), 1000u);
    EXPECT_FALSE(big->ok());
    EXPECT_NE(big->error().find("larger than 1000 bytes"), std::string::npos) << big->error();
    // What had arrived before the limit was hit is not handed out as a partial body.
    EXPECT_TRUE(big->text().empty());
}

// A caller that knows its document is small caps it lower; the setting still caps it above.
TEST_F(NetTest, CallerLimitCapsBelowTheSetting) {
    engine.settings().set("NetMaxBodyBytes", "1000");
    server.serve("/doc", std::string(600, 'd'));
    struct Case {
        std::size_t callerLimit;
        bool ok;
        const char* error;
    };
    // Zero means no limit from the caller, 600 is exactly the body's size, 599 is one byte short,
    // and 5000 lies above the setting, which leaves 1000 in force.
    const Case cases[] = {
        {0, true, ""}, {600, true, ""}, {599, false, "larger than 599 bytes"}, {5000, true, ""}};
    for (const Case& c : cases) {
        auto r = net->get(server.url("/doc"), c.callerLimit);
        ASSERT_TRUE(finish(r));
        EXPECT_EQ(r->ok(), c.ok) << c.callerLimit << ": " << r->error();
        // For the cases that succeed the fragment is empty and matches at position 0, so one check
        // serves both outcomes.
        EXPECT_NE(r->error().find(c.error), std::string::npos) << r->error();
    }
    // Now the setting is the smaller of the two. 500 wins over the caller's 5000, and the error
    // text names the limit that applied.
    engine.settings().set("NetMaxBodyBytes", "500");
    auto r = net->get(server.url("/doc"), 5000);
    ASSERT_TRUE(finish(r));
    EXPECT_NE(r->error().find("larger than 500 bytes"), std::string::npos) << r->error();
}

TEST_F(NetTest, ServerThatNeverAnswersEndsWithTheTimeout) {
    testsupport::SilentPort silent;
    engine.settings().set("NetTimeoutSeconds", "0.3");
    const auto begin = std::chrono::steady_clock::now();
    auto r = net->get(silent.url("/descriptor.json"));
    const std::uint64_t framesBefore = engine.time().frameCount;
    ASSERT_TRUE(finish(r, 10.0));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    EXPECT_FALSE(r->ok());
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
    // A little under the 0.3 s timeout to allow for timer granularity; the upper bound is generous
    // for slow machines.
    EXPECT_GE(took, 0.25);
    EXPECT_LT(took, 5.0);
    EXPECT_GT(engine.time().frameCount - framesBefore, 10u);  // frames kept running meanwhile
}

TEST_F(NetTest, AbandonedTransferIsStopped) {
    testsupport::SilentPort silent;
    {
        // The test's only handle to the request. It is released at the end of the block, and the
        // transfer is dropped in the next frame, not at the moment of release.
        auto r = net->get(silent.url("/x"));
        engine.runFrame(1.f / 60.f);
        EXPECT_EQ(net->active(), 1u);
    }
    engine.runFrame(1.f / 60.f);
    EXPECT_EQ(net->active(), 0u);
}

// A behaviour that fetches from a routine, the way game code does.
class Fetcher : public engine::Behaviour {
public:
    // Must be set before start() runs, since start() launches the fetch. The test sets it in the
    // scene builder, right after add().
    std::string url;
    std::string result;
    bool finished = false;
    void start() override { startRoutine(fetch()); }
    engine::Routine fetch() {
        // The handle lives in the coroutine frame, so the request keeps an owner while the routine
        // is suspended. Without it the transfer would count as abandoned.
        auto r = engine().net().get(url);
        co_await engine::untilDone(r);
        result = r->ok() ? r->text() : "error: " + r->error();
        finished = true;
    }
};

TEST_F(NetTest, RoutineAwaitsTheRequest) {
    server.serve("/hello", "hello");
    engine.scenes().registerScene(
        "S", 0, [&](engine::Scene& s) { s.create("F").add<Fetcher>().url = server.url("/hello"); });
    engine.scenes().loadScene("S");
    // loadScene() takes effect during a frame, so the new scene's Fetcher can be looked up only
    // after this one.
    engine.runFrame(1.f / 60.f);
    auto* f = engine.scenes().active().findBehaviour<Fetcher>();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(runFramesUntil(engine, [&] { return f->finished; }));
    EXPECT_EQ(f->result, "hello");
}

TEST_F(NetTest, PendingRequestsFailWhenTheServiceStops) {
    testsupport::SilentPort silent;
    std::shared_ptr<engine::HttpRequest> r;
    {
        engine::Net local;
        // `r` outlives the service, which is destroyed at the end of the block with the transfer
        // still open. The service has to finish the request as failed, or a caller waiting on
        // done() would wait forever.
        r = local.get(silent.url("/x"));
        local.beginFrame();
    }
    EXPECT_TRUE(r->done());
    EXPECT_FALSE(r->ok());
}

}  // namespace
