#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hands work from other threads to the main thread. post() may be called from any thread;
// drain() runs on the main thread and calls everything posted so far, in order, outside the
// lock (so a call may post again; that waits for the next drain).
class MainThreadQueue {
public:
    void post(std::function<void()> call);
    // Returns how many calls ran.
    std::size_t drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
