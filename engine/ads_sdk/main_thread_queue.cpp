/*
 * Collects calls under a mutex and runs them later in one batch.
 */
#include "engine/ads_sdk/main_thread_queue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> call) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(call));
}

std::size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> calls;
    {
        std::lock_guard lock(mutex_);
        // Swapping empties the queue quickly, so posting threads wait only for the swap and not
        // for the calls.
        calls.swap(pending_);
    }
    for (auto& call : calls)
        if (call) call();
    return calls.size();
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace engine
