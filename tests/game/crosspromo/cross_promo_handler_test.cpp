// The promotion handlers against a descriptor server on loopback, across app starts that share
// one data folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/texture.h"
#include "game/scenes/cross_promo_widgets.h"
#include "promo_fixture.h"

namespace {

using promotest::App;
using promotest::kRunningApp;
using promotest::kStore;

// The number in an icon's path equals the app's place in the list, and the cache uses that place
// too: the second app's icon is stored as SelfCrossPromo_1.png.
const std::vector<App> kTwoApps = {{"Taxi", "com.maker.taxi", "/icons/0.png"},
                                   {"Tram", "com.maker.tram", "/icons/1.png"}};

// Another prefix moves the icons to other paths on the server, so that the hit counts tell the
// downloads of one list from those of another.
std::vector<App> apps(int n, const std::string& prefix = "/icons/") {
    std::vector<App> out;
    for (int i = 0; i < n; ++i)
        out.push_back({"App" + std::to_string(i), "com.maker.app" + std::to_string(i),
                       prefix + std::to_string(i) + ".png"});
    return out;
}

// A test publishes a descriptor, starts the scene and settles before it looks at files, hits and
// the card. newRun() stands for a new start of the app over the same data folder, and start() has
// to follow it, because the handler pointer belongs to a scene of the run before.
class SelfPromotion : public promotest::PromoFixture {
protected:
    // Tests that enter their scene without start() read the log as well, so the log is switched on
    // here too.
    SelfPromotion() { engine->settings().set("CrossPromoLog", "true"); }

    // A scene with the promotion block, as the garage carries it.
    crosspromo::SelfCrossPromotionHandler& start() {
        engine->settings().set("SelfCrossPromoConfigFileUrl", server.url("/promo.json"));
        engine->settings().set("CrossPromoLog", "true");
        // The old pointer belongs to the scene being left. The lambda fills it in again while
        // enter() runs, which has to happen before the reference is returned.
        handler = nullptr;
        enter([&](engine::Scene& s) {
            engine::SceneObject& canvas = s.create("Canvas");
            handler = &scenes::addSelfPromotion(canvas, {0.f, 0.f});
        });
        return *handler;
    }
    // The text is kept in published so that the cached file can be compared with it byte for byte.
    // The salt changes the icon colours, which shows whether a cached image comes from the old
    // list or the new one.
    void publish(int version, const std::vector<App>& list, unsigned salt = 0) {
        published = descriptor(version, list);
        server.serve("/promo.json", published, 200, "application/json");
        serveIcons(list, salt);
    }
    // The pixel the promo image shows, or 0 when it shows no texture.
    std::uint32_t shownColour() const {
        const auto& tex = handler->PromoImage->sprite.texture();
        if (!tex || !tex->valid()) return 0;
        // The first pixel stands for the whole image, since each test icon has a single colour.
        // Red goes into the highest byte and alpha into the lowest: 0x11, 0x22, 0x33, 0xFF gives
        // 0x112233FF.
        return std::uint32_t(tex->rgba[0]) << 24 | std::uint32_t(tex->rgba[1]) << 16 |
               std::uint32_t(tex->rgba[2]) << 8 | tex->rgba[3];
    }
    // The platform's list of opened addresses grows through the test, so only the part added by
    // this click is returned; a click without effect gives an empty list.
    std::vector<std::string> clickPlay() {
        const std::size_t before = platform->openedUrls().size();
        handler->PlayBtn->invokeClick();
        return {platform->openedUrls().begin() + static_cast<std::ptrdiff_t>(before),
                platform->openedUrls().end()};
    }
    // The identifier is appended as it is, so the caller must pass it already percent-encoded.
    std::string details(const std::string& encodedId) const {
        return std::string(kStore) + "/store/apps/details?id=" + encodedId;
    }

    crosspromo::SelfCrossPromotionHandler* handler = nullptr;
    std::string published;
};

TEST_F(SelfPromotion, FirstStartDownloadsCachesAndPromotesOneApp) {
    publish(1, kTwoApps);
    start();
    settle();

    EXPECT_EQ(server.hits("/promo.json"), 1);
    EXPECT_EQ(server.hits("/icons/0.png"), 1);
    EXPECT_EQ(server.hits("/icons/1.png"), 1);
    EXPECT_EQ(file("Brisel_SelfCrossPromo.json").value_or(""), published);
    EXPECT_TRUE(exists("SelfCrossPromo_0.png"));
    EXPECT_TRUE(exists("SelfCrossPromo_1.png"));
    EXPECT_EQ(file("SelfCrossPromo_1.png").value_or(""), testsupport::makePng(4, 4, colourOf(1, 0)));
    EXPECT_TRUE(engine->log().contains("SelfCrossPromo: First time file load"));
    EXPECT_TRUE(engine->log().contains("SelfCrossPromo: Descriptor downloaded"));
    EXPECT_TRUE(engine->log().contains("SelfCrossPromo: data path: " +
                                       (dataDir / "Brisel_SelfCrossPromo.json").string()));

    // Either app may be picked, so the identifier, colour and address are all checked against the
    // index the handler reports.
    const int picked = handler->promotedIndex();
    ASSERT_TRUE(picked == 0 || picked == 1);
    EXPECT_EQ(handler->promotedId(), kTwoApps[static_cast<std::size_t>(picked)].id);
    EXPECT_EQ(shownColour(), colourOf(picked, 0));
    EXPECT_EQ(clickPlay(), std::vector<std::string>{details(kTwoApps[static_cast<std::size_t>(picked)].id)});

    // Later scenes of the same run reuse the cache: no second descriptor GET.
    start();
    settle();
    // The extra frames give a late request time to reach the server before the hits are counted.
    testsupport::runFrames(*engine, 30);
    EXPECT_EQ(server.hits("/promo.json"), 1);
    // Three is one descriptor and two icons, all from the first scene: the icons are not fetched
    // again either.
    EXPECT_EQ(server.totalHits(), 3);
    EXPECT_NE(shownColour(), 0u);
}

TEST_F(SelfPromotion, SecondStartShowsTheCacheAtOnceAndKeepsItForTheSameVersion) {
    publish(3, kTwoApps);
    start();
    settle();
    // Unchanged stamps at the end show that the files were not written again, which comparing
    // equal contents could not reveal.
    const auto descStamp = stamp("Brisel_SelfCrossPromo.json");
    const auto iconStamp = stamp("SelfCrossPromo_0.png");
    const int hitsBefore = server.totalHits();

    newRun();
    engine->settings().set("CrossPromoLog", "true");
    start();
    // Start has run: the cached icon is shown before the network was polled even once.
    EXPECT_NE(shownColour(), 0u);
    // No request has reached the server in this run yet, so the icon shown can only come from the
    // data folder.
    EXPECT_EQ(server.totalHits(), hitsBefore);
    settle();
    EXPECT_EQ(server.hits("/promo.json"), 2);  // one in each start
    // The one extra hit is the descriptor, needed to compare versions; with an equal version no
    // icon is fetched.
    EXPECT_EQ(server.totalHits(), hitsBefore + 1);
    EXPECT_TRUE(engine->log().contains("SelfCrossPromo: Downloaded version is not new."));
    EXPECT_FALSE(engine->log().contains("First time file load"));
    EXPECT_EQ(stamp("Brisel_SelfCrossPromo.json"), descStamp);
    EXPECT_EQ(stamp("SelfCrossPromo_0.png"), iconStamp);
}

TEST_F(SelfPromotion, NewerShorterListReplacesTheCacheAndDropsTheOldTail) {
    publish(3, apps(5));
    start();
    settle();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(exists("SelfCrossPromo_" + std::to_string(i) + ".png"));

    newRun();
    std::vector<App> three = apps(3, "/v4/");
    // The changed identifiers make sure that the promoted one is read from the new list, since
    // both lists start with the same names.
    for (auto& a : three) a.id += ".v4";
    publish(4, three, 1);
    start();
    settle();
    EXPECT_EQ(file("Brisel_SelfCrossPromo.json").value_or(""), published);
    // Three apps fill places 0 to 2, so the icons at 3 and 4 from the list of five have no owner
    // any more and are removed.
    EXPECT_FALSE(exists("SelfCrossPromo_3.png"));
    EXPECT_FALSE(exists("SelfCrossPromo_4.png"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(server.hits("/v4/" + std::to_string(i) + ".png"), 1)
            << i;  // fetched again, from the new list
        // The file names are the same for both lists, so only the contents, coloured with salt 1,
        // prove that the icons were replaced.
        EXPECT_EQ(file("SelfCrossPromo_" + std::to_string(i) + ".png").value_or(""),
                  testsupport::makePng(4, 4, colourOf(i, 1)));
    }
    ASSERT_LT(handler->promotedIndex(), 3);
    EXPECT_EQ(handler->promotedId(), three[static_cast<std::size_t>(handler->promotedIndex())].id);
    EXPECT_EQ(shownColour(), colourOf(handler->promotedIndex(), 1));
}

TEST_F(SelfPromotion, LowerVersionIsIgnoredLikeAnEqualOne) {
    publish(5, kTwoApps);
    start();
    settle();
    // A copy is needed because the next publish() overwrites published.
    const std::string cached = published;

    newRun();
    engine->settings().set("CrossPromoLog", "true");
    // Taking this list would leave clear traces: a hit on /old/0.png, and the loss of
    // SelfCrossPromo_1.png, as the list has one app.
    publish(4, apps(1, "/old/"));
    start();
    settle();
    EXPECT_TRUE(engine->log().contains("SelfCrossPromo: Downloaded version is not new."));
    EXPECT_EQ(file("Brisel_SelfCrossPromo.json").value_or(""), cached);
    EXPECT_EQ(server.hits("/old/0.png"), 0);
    EXPECT_TRUE(exists("SelfCrossPromo_1.png"));
}

TEST_F(SelfPromotion, RunningAppIsNeverPromoted) {
    // With itself as the only entry, the handler has no other app to turn to. It still reports the
    // identifier, and the card is what has to disappear.
    publish(1, {{"This game", kRunningApp, "/icons/self.png"}});
    start();
    settle();
    EXPECT_EQ(handler->promotedId(), kRunningApp);
    // The whole card is hidden, and its button does nothing.
    EXPECT_FALSE(handler->PromoImage->object().activeSelf());
    EXPECT_FALSE(handler->PlayBtn->object().activeSelf());
    EXPECT_FALSE(handler->object().find("Frame")->activeSelf());
    EXPECT_TRUE(clickPlay().empty());
}

TEST_F(SelfPromotion, ListOnlyForTheOtherPlatformReadsAsEmpty) {
    // The descriptor itself is readable, but its apps stand under the other platform's key, so it
    // loads with a count of 0 and no icon is requested.
    published = descriptor(2, kTwoApps, "AppsList-iOS");
    server.serve("/promo.json", published);
    serveIcons(kTwoApps);
    start();
    settle();
    EXPECT_EQ(handler->currentDescriptor()->AppsCount, 0);
    EXPECT_EQ(server.hits("/icons/0.png"), 0);
    EXPECT_TRUE(clickPlay().empty());  // no app promoted, the button has no action
    EXPECT_FALSE(handler->PromoImage->object().activeInHierarchy());  // and no empty card is shown
}

TEST_F(SelfPromotion, IconThatFailsIsLoggedAndNotWritten) {
    publish(1, {{"Taxi", "com.maker.taxi", "/icons/0.png"}, {"Broken", "com.maker.broken", ""}});
    start();
    settle();
    const int www = lineIndex("SelfCrossPromo: WWW error: HTTP error 404");
    const int failed = lineIndex("SelfCrossPromo: Failded to load image");
    ASSERT_GE(www, 0);
    // The network error is logged before the image failure it causes, and the next check expects
    // that failure once, so the sound icon must not add a second.
    EXPECT_GT(failed, www);
    EXPECT_EQ(lines("Failded to load image").size(), 1u);
    EXPECT_TRUE(exists("SelfCrossPromo_0.png"));
    EXPECT_FALSE(exists("SelfCrossPromo_1.png"));
    // The card shows the picked app only with its own icon; the broken one hides it.
    if (handler->promotedIndex() == 0) {
        EXPECT_TRUE(handler->PromoImage->object().activeInHierarchy());
        EXPECT_EQ(clickPlay(), std::vector<std::string>{details("com.maker.taxi")});
    } else {
        EXPECT_FALSE(handler->PromoImage->object().activeInHierarchy());
        EXPECT_TRUE(clickPlay().empty());
    }
}

TEST_F(SelfPromotion, UnreadableCacheIsReportedThenReplacedByADownload) {
    // The text breaks off inside a key. Its version 3 is higher than the 1 published below, yet it
    // must not hold the download back, since nothing in an unreadable cache counts.
    ASSERT_TRUE(files().write("Brisel_SelfCrossPromo.json", "{\"Version\": 3, \"AppsList-Andr"));
    // This file has a valid cache name but is no image, so a handler that only looked for the file
    // would skip the download and keep it.
    ASSERT_TRUE(files().write("SelfCrossPromo_0.png", "an icon of some older list"));
    publish(1, kTwoApps);
    start();
    // The log is read before settle(), because the cache is examined during the start, ahead of
    // the download.
    const int parse = lineIndex("SelfCrossPromo: Json parse error");
    const int null = lineIndex("SelfCrossPromo: desciptor is NULL");
    ASSERT_GE(parse, 0);
    EXPECT_GT(null, parse);
    settle();
    // The broken file no longer blocks the feed: it is replaced as on a first start.
    EXPECT_EQ(server.hits("/promo.json"), 1);
    EXPECT_TRUE(engine->log().contains("SelfCrossPromo: First time file load"));
    EXPECT_EQ(file("Brisel_SelfCrossPromo.json").value_or(""), published);
    // Whatever icons the broken cache left are fetched again.
    EXPECT_EQ(server.hits("/icons/0.png"), 1);
    EXPECT_EQ(file("SelfCrossPromo_0.png").value_or(""), testsupport::makePng(4, 4, colourOf(0, 0)));
    EXPECT_NE(shownColour(), 0u);
}

TEST_F(SelfPromotion, UnreadableDownloadLeavesTheCacheAlone) {
    publish(1, kTwoApps);
    start();
    settle();
    newRun();
    // Only the descriptor's body changes and published is left alone, so at the end it still holds
    // the text cached in the first run.
    server.serve("/promo.json", "<html>maintenance</html>");
    start();
    settle();
    const int parse = lineIndex("SelfCrossPromo: Json parse error");
    EXPECT_GE(parse, 0);
    EXPECT_GT(lineIndex("SelfCrossPromo: Error parsing downloaded descriptor file"), parse);
    EXPECT_EQ(file("Brisel_SelfCrossPromo.json").value_or(""), published);
}

TEST_F(SelfPromotion, BodyOverTheLimitIsAnErrorAndNothingIsWritten) {
    engine->settings().set("NetMaxBodyBytes", "100");
    publish(1, kTwoApps);
    // Guards the test itself: a descriptor of 100 bytes or fewer would pass the limit and prove
    // nothing.
    ASSERT_GT(published.size(), 100u);
    start();
    settle();
    EXPECT_TRUE(engine->log().contains("SelfCrossPromo: WWW error: response body larger than 100 bytes"));
    EXPECT_FALSE(exists("Brisel_SelfCrossPromo.json"));
}

TEST_F(SelfPromotion, ServerThatNeverAnswersEndsInTheTimeoutWhileTheGameRuns) {
    testsupport::SilentPort silent;
    engine->settings().set("NetTimeoutSeconds", "0.3");
    engine->settings().set("SelfCrossPromoConfigFileUrl", silent.url("/promo.json"));
    handler = nullptr;
    // The scene is entered by hand because start() would point the setting back at the ordinary
    // server.
    enter([&](engine::Scene& s) { handler = &scenes::addSelfPromotion(s.create("Canvas"), {0.f, 0.f}); });
    const auto frames = engine->time().frameCount;
    ASSERT_TRUE(testsupport::runFramesUntil(
        *engine, [&] { return engine->log().contains("SelfCrossPromo: WWW error: "); }));
    EXPECT_NE(lines("SelfCrossPromo: WWW error: ").at(0).find("timed out"), std::string::npos);
    // A request that held up the main thread would let hardly a frame through before the timeout;
    // more than ten show that the game kept running.
    EXPECT_GT(engine->time().frameCount - frames, 10u);
    // The timed-out request must also be given up by the network layer, not just reported.
    EXPECT_EQ(net->active(), 0u);
    EXPECT_FALSE(exists("Brisel_SelfCrossPromo.json"));
    testsupport::runFrames(*engine, 5);  // and frames go on
}

TEST_F(SelfPromotion, HostileIdentifierBecomesOneEncodedAddress) {
    const std::string hostile = "com.evil&id=x#top/../ \"quoted\"";
    publish(1, {{"Evil", hostile, "/icons/0.png"}});
    start();
    settle();
    // Unencoded, the & would begin a second parameter and the # would cut the address off. As %26
    // and %23 they stay part of the one id value, as do the slashes, spaces and quotes.
    EXPECT_EQ(clickPlay(),
              std::vector<std::string>{details("com.evil%26id%3Dx%23top%2F..%2F%20%22quoted%22")});
    // Only the fixed cache names were written.
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dataDir))
        names.push_back(e.path().filename().string());
    // Directory entries come in no fixed order, so they are sorted before the comparison. The
    // exact list also shows that the identifier did not become part of a file name.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Brisel_SelfCrossPromo.json", "SelfCrossPromo_0.png"}));
}

// The native-ads handler is the same protocol under its own names.
TEST_F(SelfPromotion, NativeAdsUsesItsOwnFilesAndTag) {
    publish(1, kTwoApps);
    // Only this handler's own address setting is filled in; the descriptor behind it is the one
    // the other tests use.
    engine->settings().set("NativeAdsConfigFileUrl", server.url("/promo.json"));
    crosspromo::NativeAdsHandler* ads = nullptr;
    enter([&](engine::Scene& s) { ads = &scenes::addNativeAds(s.create("Canvas"), {0.f, 0.f}); });
    settle();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(engine->log().contains("NativeAds: First time file load"));
    EXPECT_EQ(file("Brisel_NativeAds.json").value_or(""), published);
    EXPECT_TRUE(exists("NativeAds_0.png"));
    EXPECT_TRUE(exists("NativeAds_1.png"));
    // Both handlers can share a data folder only if neither touches the other's files, so the
    // absence of these names matters as much as the presence of its own.
    EXPECT_FALSE(exists("Brisel_SelfCrossPromo.json"));
    EXPECT_FALSE(engine->log().contains("SelfCrossPromo: "));
    EXPECT_FALSE(ads->PromoImage->sprite.empty());
}

}  // namespace
