/*
 * Runs the garage scene against a store and a platform that the fixture can inspect. A test seeds
 * the stored keys, opens "Vehicle Selection", then works the scene through clicks, the back key or
 * direct calls on CarChange. Results are read back from three sides: which objects are active,
 * what the keys hold, and which pages or toasts the platform recorded. Keys are seeded before the
 * scene opens, so that the garage starts from them.
 */
#include "game/menus/car_change.h"

#include <gtest/gtest.h>

#include "game/content/bus_catalog.h"
#include "game/effects/cash_text.h"
#include "game/shell/keys.h"
#include "tests/support/screen_fixture.h"

namespace {

struct Garage : testsupport::ScreenFixture {
    CarChange& garage() { return *at("Canvas/Garage").get<CarChange>(); }
    // Opens the garage past its first-run prompt, with the menu buttons slid in.
    void openAnswered() {
        store.set(keys::FirstTime, 1);
        open("Vehicle Selection");
        seconds(2.0);
    }
    // Bus numbers count from 1 and activeObjectIdx from 0, so bus 3 is index 2: from index 0,
    // RightFun runs twice. The loops end only when the index arrives, so pass a bus the garage
    // really has.
    void select(int bus) {
        while (garage().activeObjectIdx < bus - 1) garage().RightFun();
        while (garage().activeObjectIdx > bus - 1) garage().LeftFun();
        frames(1);
    }
    std::string lock(int bus) { return "Canvas/Garage/Locks/Bus" + std::to_string(bus); }
};

TEST_F(Garage, FirstRunShowsThePrivacyPromptUntilAnswered) {
    // The first bus starts as not owned here; opening the garage must hand it over, which the next
    // check sees as a stored 1.
    store.set(keys::Vehicle1, 0);
    open("Vehicle Selection");
    EXPECT_EQ(key(keys::Vehicle1), 1);
    EXPECT_TRUE(active("Canvas/PrivacyPolicyPanel"));
    // The prompt was not opened by its button: the back key goes for the exit dialog.
    back();
    EXPECT_TRUE(active("Canvas/ExitPanel"));
    back();
    EXPECT_FALSE(active("Canvas/ExitPanel"));
    ASSERT_TRUE(click("Canvas/PrivacyPolicyPanel/Card/AcceptButton"));
    EXPECT_EQ(key(keys::FirstTime), 1);
    // Opening the scene a second time shows that the answer is taken from the store and not from
    // the state of the old scene.
    open("Vehicle Selection");
    EXPECT_FALSE(active("Canvas/PrivacyPolicyPanel"));
}

TEST_F(Garage, ReadingThePolicyAnswersThePromptAndOpensThePage) {
    engine.settings().set("PrivacyPolicyUrl", "https://example.org/privacy");
    open("Vehicle Selection");
    ASSERT_TRUE(click("Canvas/PrivacyPolicyPanel/Card/ReadButton"));
    EXPECT_EQ(key(keys::FirstTime), 1);
    EXPECT_EQ(platform.openedUrls(), std::vector<std::string>{"https://example.org/privacy"});
    // Reading stores the same answer as accepting, but leaves the panel up, so the player comes
    // back from the page to the prompt.
    EXPECT_TRUE(active("Canvas/PrivacyPolicyPanel"));
}

TEST_F(Garage, PurchaseNeedsTheWholePriceAndChangesNothingOtherwise) {
    // Taken from the catalog, so the cases below stay on the edge of the price when the price is
    // changed.
    const int price = content::BusCatalog::bus(3).price;
    struct Case {
        int total;
        bool bought;
    };
    // The price exactly is enough and leaves 0, 100 more leaves 100, and one less is refused.
    for (const Case c : {Case{price, true}, Case{price + 100, true}, Case{price - 1, false}}) {
        store.set(keys::TotalEarning, c.total);
        // The cases share one store: without this reset the bus bought in the first case would
        // already be owned in the second.
        store.set(keys::Vehicle3, 0);
        openAnswered();
        select(3);
        EXPECT_TRUE(active(lock(3)));
        EXPECT_TRUE(active("Canvas/Garage/BuyButton"));
        EXPECT_FALSE(active("Canvas/Garage/NextButton"));
        ASSERT_TRUE(click("Canvas/Garage/BuyButton")) << c.total;
        frames(1);
        if (c.bought) {
            EXPECT_EQ(key(keys::TotalEarning), c.total - price);
            EXPECT_EQ(key(keys::Vehicle3), 1);
            EXPECT_FALSE(active(lock(3)));
            EXPECT_TRUE(active("Canvas/Garage/NextButton"));
            EXPECT_FALSE(active("Canvas/Garage/BuyButton"));
            EXPECT_FALSE(active("Canvas/InsufficientCash"));
            EXPECT_EQ(text("Canvas/Garage/Cash/Amount"), std::to_string(c.total - price) + "xp");
            EXPECT_EQ(text("Canvas/Garage/Details/Bus3/Price"), "OWNED");
        } else {
            // A refused purchase must leave the price label, the cash, the ownership key and the
            // lock as they were; the message is the one thing that appears.
            EXPECT_EQ(text("Canvas/Garage/Details/Bus3/Price"), cashText(price));
            EXPECT_EQ(key(keys::TotalEarning), c.total);
            EXPECT_EQ(key(keys::Vehicle3), 0);
            EXPECT_TRUE(active(lock(3)));
            EXPECT_TRUE(active("Canvas/InsufficientCash"));
        }
    }
}

TEST_F(Garage, DetailPanelsShowWhatTheBusesHave) {
    store.set(keys::Vehicle5, 1);
    openAnswered();
    for (int bus = 1; bus <= content::BusCatalog::kCount; ++bus) {
        SCOPED_TRACE(bus);
        select(bus);
        const std::string panel = "Canvas/Garage/Details/Bus" + std::to_string(bus);
        // Bus 5 is owned through the key set above. Bus 1 needs no seeding, since opening the
        // garage grants it.
        const bool owned = bus == 1 || bus == 5;
        EXPECT_EQ(text(panel + "/Price"), owned ? "OWNED" : cashText(content::BusCatalog::bus(bus).price));
        EXPECT_EQ(engine.scenes().active().find(panel + "/FUEL"), nullptr);  // the game has no fuel
        EXPECT_NE(engine.scenes().active().find(panel + "/SPEED"), nullptr);
    }
}

TEST_F(Garage, NotEnoughCashMessageStaysFortySecondsUnlessDismissed) {
    openAnswered();
    select(2);
    engine.time().timeScale = 0.f;  // real time: the game clock does not matter
    // Called directly, not through the buy button. The refusal rests on the seeded store holding
    // less than the price of bus 2.
    garage().UnlockBus();
    // The two waits bracket the limit: still shown at 39.8 s, gone at 40.2 s.
    seconds(39.8);
    EXPECT_TRUE(active("Canvas/InsufficientCash"));
    seconds(0.4);
    EXPECT_FALSE(active("Canvas/InsufficientCash"));
    garage().UnlockBus();
    ASSERT_TRUE(click("Canvas/InsufficientCash/OkButton"));
    EXPECT_FALSE(active("Canvas/InsufficientCash"));
    // A new message gets its own 40 s, not what is left of an earlier one's.
    seconds(30.0);
    // This message starts 30 s after the dismissed one. A timer left over from that one would fire
    // 10 s into the new message, so the check 20 s in would find it hidden.
    garage().UnlockBus();
    seconds(20.0);  // the first message's timer is due here
    EXPECT_TRUE(active("Canvas/InsufficientCash"));
    // Now 39.8 s of the new message's own time; the last step takes it to 40.2 s.
    seconds(19.8);
    EXPECT_TRUE(active("Canvas/InsufficientCash"));
    seconds(0.4);
    EXPECT_FALSE(active("Canvas/InsufficientCash"));
}

TEST_F(Garage, BackKeyClosesTheOnePanelOpenAndDoesNothingWithTwo) {
    openAnswered();
    // With no panel open, the back key brings up the exit dialog, and a second press takes it away
    // again.
    back();
    EXPECT_TRUE(garage().exitOpen());
    EXPECT_TRUE(active("Canvas/ExitPanel"));
    back();
    EXPECT_FALSE(active("Canvas/ExitPanel"));

    // Pairs the method that opens a panel with the panel's path, so one loop covers all three.
    for (auto [open, panel] : {std::pair{&CarChange::OnSetting, "Canvas/SettingsPanel"},
                               std::pair{&CarChange::OnFreeCash, "Canvas/FreeCashPanel"},
                               std::pair{&CarChange::OnPrivacyPolicy, "Canvas/PrivacyPolicyPanel"}}) {
        (garage().*open)();
        EXPECT_TRUE(active(panel));
        back();
        EXPECT_FALSE(active(panel)) << panel;
        // The press that closes a panel must be used up by it and not go on to open the exit
        // dialog.
        EXPECT_FALSE(active("Canvas/ExitPanel")) << panel;
    }

    garage().OnExit();
    garage().OnSetting();
    // With two panels open there is no single one to close, so the press changes neither the
    // objects nor the flags, and the game does not quit.
    back();
    EXPECT_TRUE(active("Canvas/ExitPanel"));
    EXPECT_TRUE(active("Canvas/SettingsPanel"));
    EXPECT_TRUE(garage().exitOpen());
    EXPECT_TRUE(garage().settingsOpen());
    EXPECT_EQ(platform.quits(), 0);
}

TEST_F(Garage, ArrowsStopAtBothEndsAndNextStoresTheChosenBus) {
    // Gives the test a second owned bus, so that the choice stored at the end differs from the
    // first bus.
    store.set(keys::Vehicle4, 1);
    openAnswered();
    EXPECT_FALSE(interactable("Canvas/Garage/LeftButton"));
    EXPECT_TRUE(interactable("Canvas/Garage/RightButton"));
    select(6);
    EXPECT_TRUE(interactable("Canvas/Garage/LeftButton"));
    EXPECT_FALSE(interactable("Canvas/Garage/RightButton"));
    EXPECT_TRUE(active("Canvas/Garage/Details/Bus6"));
    EXPECT_FALSE(active("Canvas/Garage/Details/Bus1"));
    EXPECT_TRUE(at("Turntable/Bus6").activeSelf());
    EXPECT_FALSE(at("Turntable/Bus1").activeSelf());
    // The sixth bus's marker follows the rule of the others.
    EXPECT_TRUE(active(lock(6)));
    // Bus 6 is locked. Calling the handler directly shows that it refuses by itself, without
    // relying on the button being hidden.
    garage().NextBtnFun();
    EXPECT_FALSE(active("Canvas/Loading"));

    select(4);
    EXPECT_FALSE(active(lock(4)));
    ASSERT_TRUE(click("Canvas/Garage/NextButton"));
    // The key holds the bus number counted from 1, not the index, which is 3 at this point.
    EXPECT_EQ(key(keys::Vehicle), 4);
    EXPECT_TRUE(active("Canvas/Loading"));
    // The loading panel comes up at once and the scene changes a little later, hence the wait.
    seconds(0.3);
    EXPECT_EQ(sceneName(), "Level Selection");
}

TEST_F(Garage, FreeCashVideoNeedsTheInternet) {
    openAnswered();
    ASSERT_TRUE(click("Canvas/Garage/FreeCashButton"));
    platform.setInternetReachable(false);
    ASSERT_TRUE(click("Canvas/FreeCashPanel/Card/WatchButton"));
    EXPECT_EQ(platform.toasts(), std::vector<std::string>{"No Internet Connection"});
    // A failed try leaves the panel open, so the same button can be clicked again once the
    // connection is back.
    EXPECT_TRUE(garage().freeCashOpen());
    platform.setInternetReachable(true);
    ASSERT_TRUE(click("Canvas/FreeCashPanel/Card/WatchButton"));
    // The click that succeeds sets the key and closes the panel, both the flag and the object.
    EXPECT_EQ(key(keys::FreeCash), 1);
    EXPECT_FALSE(garage().freeCashOpen());
    EXPECT_FALSE(active("Canvas/FreeCashPanel"));
}

TEST_F(Garage, RateButtonOpensTheStorePageOfThisApp) {
    openAnswered();
    ASSERT_TRUE(click("Canvas/Garage/RateButton"));
    EXPECT_EQ(platform.openedUrls(),
              std::vector<std::string>{"market://details?id=" + platform.appIdentifier()});
}

}  // namespace
