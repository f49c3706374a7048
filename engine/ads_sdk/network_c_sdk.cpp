/*
 * Runs two ad placements on units shared with the sandbox. initialize() raises the flag that gates
 * every show and starts both loads; show() then passes a placement name to its unit. Closed units
 * and refused shows meet in report(), which carries the result through a worker to onFinish.
 */
#include "engine/ads_sdk/network_c_sdk.h"

#include "engine/ads_sdk/ad_sandbox.h"
#include "engine/ads_sdk/ad_unit.h"

namespace engine {

NetworkCSdk::NetworkCSdk(AdSandbox& sandbox)
    : sandbox_(sandbox),
      video_(std::make_shared<AdUnit>(sandbox, AdNetwork::C, AdKind::Video, "video \"video\"", initialized_)),
      rewarded_(std::make_shared<AdUnit>(sandbox, AdNetwork::C, AdKind::RewardedVideo,
                                         "video \"rewardedVideo\"", initialized_)) {
    for (auto* u : {video_.get(), rewarded_.get()}) {
        u->setAutoReload(true);
        sandbox_.track(u == video_.get() ? video_ : rewarded_);
    }
    video_->events.closed = [this](AdResult r) { report(kVideo, r); };
    rewarded_->events.closed = [this](AdResult r) { report(kRewardedVideo, r); };
}

NetworkCSdk::~NetworkCSdk() {
    // The units are held by shared pointers and may outlive this object, so the callbacks that
    // captured this are dropped here.
    video_->events = {};
    rewarded_->events = {};
}

bool NetworkCSdk::isSupported() const { return sandbox_.platformIsPhone(); }

bool NetworkCSdk::initialize(std::string_view gameId, bool testMode) {
    // A repeated call succeeds without loading again and keeps the first settings: after a start
    // with testMode false, a call with true leaves testMode() false.
    if (initialized_) return true;
    if (gameId.empty() || !isSupported()) return false;
    initialized_ = true;
    testMode_ = testMode;
    video_->load();
    rewarded_->load();
    return true;
}

AdUnit* NetworkCSdk::unit(std::string_view placement) const {
    if (placement == kVideo) return video_.get();
    if (placement == kRewardedVideo) return rewarded_.get();
    return nullptr;
}

bool NetworkCSdk::isReady(std::string_view placement) const {
    const AdUnit* u = unit(placement);
    return initialized_ && u && u->isReady();
}

void NetworkCSdk::show(std::string_view placement) {
    AdUnit* u = unit(placement);
    // Only a refusal reports here; a unit that does show reports through its closed event. An
    // unknown placement comes back as Failed under the name it was called with.
    if (!initialized_ || !u || !u->show()) report(std::string(placement), AdResult::Failed);
}

void NetworkCSdk::report(std::string placement, AdResult result) {
    // The sandbox outlives this SDK object's reports: it joins its workers and drains on the
    // main thread, where onFinish is looked up at delivery time.
    sandbox_.reportFromWorker([this, placement = std::move(placement), result] {
        return [this, placement, result] {
            if (onFinish) onFinish(placement, result);
        };
    });
}

}  // namespace engine
