#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/platform/fake_platform.h"
#include "engine/ui/text.h"
#include "failure_scene.h"
#include "game/mission/hood_script.h"
#include "game/shell/keys.h"

namespace {

// The continue offer as HoodScript leaves it when a passenger's time has run out.
class ContinueOffer : public FailureScene {
protected:
    void openOffer() {
        load();
        hud->picDone = false;
        hud->passengerTime = 0.f;
        hud->passengerDropTime->colour = {1.f, 0.f, 0.f, 1.f};
        hud->Goaway1();
        ASSERT_TRUE(hud->isPause);
        ASSERT_TRUE(continueOffer->activeSelf());
    }
};

TEST_F(ContinueOffer, AcceptingOfflineChangesNothing) {
    platform->setInternetReachable(false);
    openOffer();
    const float clock = hud->mytime;
    hud->OnWatchVideo();
    ASSERT_EQ(platform->toasts().size(), 1u);
    EXPECT_EQ(platform->toasts().back(), "No Internet Connection");
    EXPECT_TRUE(hud->isPause);
    EXPECT_FALSE(hud->picDone);
    EXPECT_EQ(hud->passengerTime, 0.f);
    EXPECT_TRUE(continueOffer->activeSelf());
    EXPECT_EQ(hud->passengerDropTime->colour, engine::Vec4(1.f, 0.f, 0.f, 1.f));
    run(2.f);
    EXPECT_EQ(hud->mytime, clock);  // still held
    EXPECT_FALSE(inResultScene());
}

TEST_F(ContinueOffer, AcceptingOnlineGivesTheSameRider120SecondsAtOnce) {
    openOffer();
    hud->OnWatchVideo();
    EXPECT_TRUE(platform->toasts().empty());
    EXPECT_FALSE(hud->isPause);
    EXPECT_TRUE(hud->picDone);
    EXPECT_EQ(hud->passengerTime, 120.f);
    EXPECT_FALSE(continueOffer->activeSelf());
    EXPECT_EQ(hud->passengerDropTime->colour, engine::Vec4(1.f));
}

// Declining closes the offer and releases the HUD: the mission ends as "Crash" on the next
// frame, not when the player happens to find the back key.
TEST_F(ContinueOffer, DecliningEndsTheMissionAsCrashAtOnce) {
    openOffer();
    engine.store().set(keys::Earning, 400);
    hud->WatchNotNow();
    EXPECT_TRUE(hud->gameOver);
    EXPECT_FALSE(continueOffer->activeSelf());
    engine.runFrame(kFrame);
    EXPECT_TRUE(inResultScene());
    EXPECT_EQ(outcome(), keys::kCrash);
    EXPECT_EQ(engine.store().get(keys::Earning), 0);
}

}  // namespace
