#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads_sdk/ad_types.h"

namespace engine {

class AdSandbox;

// One loadable ad of a sandbox network: an interstitial, a video or a rewarded video.
// load() takes the network's load delay (real time) and then fills with the network's fill
// rate; a filled ad is ready until it is shown. Every event runs on the main thread; the
// reward report of a watched rewarded video comes from a worker thread of the sandbox and is
// handed over before `rewarded` runs.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    enum class State { Empty, Loading, Ready };

    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string& reason)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> started;  // videos only
        std::function<void(AdResult)> closed;
        std::function<void(const AdReward&)> rewarded;  // rewarded videos watched to the end
        std::function<void()> leavingApplication;
    };

    // `networkStarted` is the network's own flag: nothing loads before the network started.
    AdUnit(AdSandbox& sandbox, AdNetwork network, AdKind kind, std::string label, const bool& networkStarted);

    // Networks that address ads by an id: with an empty id nothing loads.
    void setUnitId(std::string unitId);
    // Loads again after every show, and retries a failed load a little later.
    void setAutoReload(bool autoReload) { autoReload_ = autoReload; }

    // Starts a load unless one is under way or an ad is ready.
    void load();
    bool isReady() const { return state_ == State::Ready; }
    State state() const { return state_; }
    // Shows the ready ad as the sandbox's full-screen placeholder; false when not ready or
    // when another ad is on screen.
    bool show();

    AdNetwork network() const { return network_; }
    AdKind kind() const { return kind_; }
    // "interstitial", "placement \"video\"": what the placeholder names.
    const std::string& label() const { return label_; }

    Events events;

    // Driven by the sandbox.
    void advance(double realDt);
    void placeholderClosed(AdResult result);

private:
    void finishLoad();
    void fail(const std::string& reason);

    AdSandbox& sandbox_;
    AdNetwork network_;
    AdKind kind_;
    std::string label_;
    const bool& networkStarted_;
    bool needsUnitId_ = false;
    std::string unitId_;
    bool autoReload_ = false;
    State state_ = State::Empty;
    double loadLeft_ = 0.0;
    double retryLeft_ = -1.0;
};

}  // namespace engine
