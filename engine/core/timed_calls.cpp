/*
 * Holds delayed and repeating calls for behaviours and runs those that are due in order of time.
 * Cancelling only marks entries, and runDue() erases marked ones after its loop, so a running call
 * may add or cancel calls without disturbing the iteration.
 */
#include "engine/core/timed_calls.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/engine.h"

namespace engine {

void TimedCalls::add(Behaviour& owner, std::string name, double delay, double rate,
                     std::function<void()> call) {
    // The Ref tells whether the owner still exists; the raw pointer is only compared as a key and
    // never dereferenced.
    entries_.push_back({Ref<Behaviour>(&owner), &owner, std::move(name), engine_.time().time + delay, rate,
                        std::move(call)});
}

void TimedCalls::cancel(const Behaviour& owner, std::string_view name) {
    for (auto& e : entries_)
        if (e.ownerKey == &owner && e.name == name) e.cancelled = true;
}

void TimedCalls::cancelAll(const Behaviour& owner) {
    for (auto& e : entries_)
        if (e.ownerKey == &owner) e.cancelled = true;
}

bool TimedCalls::pending(const Behaviour& owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.ownerKey == &owner && e.name == name && !e.cancelled && e.owner.get();
    });
}

void TimedCalls::runDue() {
    constexpr double kEpsilon = 1e-6;
    const double now = engine_.time().time;
    // Stable, so calls due at the same moment run in the order they hold in the list.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.due < b.due; });
    const std::size_t count = entries_.size();  // calls added while running wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = entries_[i];
        if (e.cancelled || !e.owner.get()) {
            e.cancelled = true;
            continue;
        }
        // The list is sorted by due time, so nothing after this entry can be due either.
        if (e.due > now + kEpsilon) break;
        std::function<void()> call = e.call;  // the vector may grow during the call
        if (e.rate < 0.0) {
            // The entry is settled before the call runs, because an add() inside it may reallocate
            // the vector and leave e dangling. It also lets a one-shot call schedule its own name
            // again.
            e.cancelled = true;
        } else {
            e.due += e.rate;
            // Missed repeats are dropped rather than caught up: with rate 0.5, due 1.0 and now
            // 3.0, the next due is 3.5, not 1.5. The minimum step keeps a zero rate from being due
            // again at the same time.
            if (e.due <= now + kEpsilon) e.due = now + std::max(e.rate, 1e-4);
        }
        call();
    }
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return e.cancelled || !e.owner.get(); }),
                   entries_.end());
}

}  // namespace engine
