/*
 * Carries one ad through Empty, Loading and Ready, and back to Empty when it is shown. The sandbox
 * drives the timers through advance() and reports the end of a showing through
 * placeholderClosed(); the unit asks it for delay, fill and screen.
 */
#include "engine/ads_sdk/ad_unit.h"

#include "engine/ads_sdk/ad_sandbox.h"

namespace engine {

namespace {
constexpr double kRetrySeconds = 2.0;
}

// Holds a reference to the network's flag, so a later start is seen without a call here; the flag
// must outlive the unit.
AdUnit::AdUnit(AdSandbox& sandbox, AdNetwork network, AdKind kind, std::string label,
               const bool& networkStarted)
    : sandbox_(sandbox),
      network_(network),
      kind_(kind),
      label_(std::move(label)),
      networkStarted_(networkStarted) {}

void AdUnit::setUnitId(std::string unitId) {
    needsUnitId_ = true;
    unitId_ = std::move(unitId);
}

void AdUnit::load() {
    if (state_ != State::Empty) return;
    retryLeft_ = -1.0;
    if (!networkStarted_) return fail("the network is not started");
    if (needsUnitId_ && unitId_.empty()) return fail("no ad unit id");
    state_ = State::Loading;
    loadLeft_ = sandbox_.loadDelay(network_);
    // With no delay, the loaded or failedToLoad event runs before load() returns.
    if (loadLeft_ <= 0.0) finishLoad();
}

void AdUnit::advance(double realDt) {
    if (state_ == State::Loading) {
        loadLeft_ -= realDt;
        if (loadLeft_ <= 0.0) finishLoad();
    } else if (state_ == State::Empty && retryLeft_ >= 0.0) {
        retryLeft_ -= realDt;
        if (retryLeft_ < 0.0) load();
    }
}

void AdUnit::finishLoad() {
    if (!sandbox_.rollFill(network_)) {
        state_ = State::Empty;
        return fail("no fill");
    }
    state_ = State::Ready;
    if (events.loaded) events.loaded();
}

void AdUnit::fail(const std::string& reason) {
    state_ = State::Empty;
    // A negative retryLeft_ means no retry is planned. A unit whose network has not started gets
    // none and needs a new load() call.
    if (autoReload_ && networkStarted_) retryLeft_ = kRetrySeconds;
    if (events.failedToLoad) events.failedToLoad(reason);
}

bool AdUnit::show() {
    if (state_ != State::Ready) return false;
    if (!sandbox_.open(shared_from_this())) return false;
    // Must come before load() below, which returns at once unless the state is Empty. With auto
    // reload, the next ad loads while this one is still on screen.
    state_ = State::Empty;
    if (events.opening) events.opening();
    if (kind_ != AdKind::Interstitial && events.started) events.started();
    if (autoReload_) load();
    return true;
}

void AdUnit::placeholderClosed(AdResult result) {
    if (events.closed) events.closed(result);
    if (kind_ == AdKind::RewardedVideo && result == AdResult::Finished && events.rewarded) {
        // The network reports the reward from its own thread; the sandbox hands it over.
        std::weak_ptr<AdUnit> self = weak_from_this();
        sandbox_.reportFromWorker([self] {
            AdReward reward{"coins", 100};
            return [self, reward] {
                if (auto unit = self.lock())
                    if (unit->events.rewarded) unit->events.rewarded(reward);
            };
        });
    }
}

}  // namespace engine
