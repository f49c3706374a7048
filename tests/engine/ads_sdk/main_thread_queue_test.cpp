/*
 * Checks a queue that takes calls from several threads and runs them on whichever thread drains
 * it. drain() returns how many calls it ran, which the tests use both to know when to stop and to
 * prove that nothing is lost or repeated.
 */
#include "engine/ads_sdk/main_thread_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

TEST(MainThreadQueue, CallsPostedFromManyThreadsRunOnTheDrainingThreadOnce) {
    engine::MainThreadQueue queue;
    const auto mainId = std::this_thread::get_id();
    std::vector<int> ran;  // touched only by the draining thread
    bool offMain = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&queue, &ran, &offMain, mainId, t] {
            for (int i = 0; i < 50; ++i)
                queue.post([&ran, &offMain, mainId, t, i] {
                    if (std::this_thread::get_id() != mainId) offMain = true;
                    // The value encodes thread and position: call 7 of thread 2 stores 207, and
                    // 207 / 100 gives back 2.
                    ran.push_back(t * 100 + i);
                });
        });
    std::size_t drained = 0;
    while (drained < 200) drained += queue.drain();  // drains while the threads still post
    for (auto& th : threads) th.join();
    // With the posters joined, this last drain must add nothing to the 200.
    drained += queue.drain();
    EXPECT_EQ(drained, 200u);
    EXPECT_EQ(ran.size(), 200u);
    EXPECT_FALSE(offMain);
    // Each thread's calls keep their order.
    for (int t = 0; t < 4; ++t) {
        // Starting at -1 lets the first value of thread 0, which is 0, pass the strict comparison.
        int last = -1;
        for (int v : ran)
            if (v / 100 == t) {
                EXPECT_GT(v, last);
                last = v;
            }
    }
}

TEST(MainThreadQueue, CallPostedDuringDrainWaitsForTheNextDrain) {
    engine::MainThreadQueue queue;
    int second = 0;
    queue.post([&] { queue.post([&] { ++second; }); });
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(queue.empty());
    EXPECT_EQ(queue.drain(), 1u);
    EXPECT_EQ(second, 1);
}

}  // namespace
