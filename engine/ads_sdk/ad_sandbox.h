#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/ads_sdk/ad_placeholder.h"
#include "engine/ads_sdk/ad_types.h"
#include "engine/ads_sdk/main_thread_queue.h"
#include "engine/core/random.h"
#include "engine/core/subsystem.h"

namespace engine {

class AdOverlay;
class AdUnit;
class NetworkASdk;
class NetworkBSdk;
class NetworkCSdk;
class SandboxBanner;

// Stands in for the three ad networks' SDKs. Per network, the settings "Net<L>FillRate"
// (0..1, default 1) and "Net<L>LoadDelay" (real seconds, default 1) decide whether and when a
// load fills; "AdShowSeconds" (default 3) is how long a shown ad stays up. A shown ad is a
// full-screen placeholder that closes by itself; a video can be skipped (Tab, or skip()).
// Reward reports are produced on worker threads and handed to the main thread at a later
// beginFrame (headless: always the next one), so every event the game sees runs on the main
// thread. With the UI model, the
// ads are drawn as UI objects (AdOverlay).
class AdSandbox : public Subsystem {
public:
    AdSandbox();
    ~AdSandbox() override;

    void attach(Engine& engine, Services& services) override;
    void beginFrame() override;
    void advance(float dt, float realDt) override;

    NetworkASdk& networkA() { return *networkA_; }
    NetworkBSdk& networkB() { return *networkB_; }
    NetworkCSdk& networkC() { return *networkC_; }

    // The ad on screen, or nullptr.
    const AdPlaceholder* placeholder() const { return current_ ? &*current_ : nullptr; }
    // Ends the video on screen early; it earns nothing. False when nothing skippable shows.
    bool skip();
    // Every placeholder opened in this run, oldest first.
    const std::vector<AdPlaceholder>& shownAds() const { return shown_; }
    // The banners on screen now.
    std::vector<const SandboxBanner*> visibleBanners() const;

    // Blocks until every worker has posted its report; the reports still run only at the next
    // beginFrame, on the main thread.
    void waitForWorkers();

    // For the sandbox networks.
    Engine& engine() const { return *engine_; }
    bool platformIsPhone() const;
    double loadDelay(AdNetwork network) const;
    bool rollFill(AdNetwork network);
    bool open(std::shared_ptr<AdUnit> unit);
    void track(const std::shared_ptr<AdUnit>& unit) { units_.push_back(unit); }
    void track(const std::shared_ptr<SandboxBanner>& banner) { banners_.push_back(banner); }
    // Runs `produce` on a new worker thread; what it returns is called on the main thread.
    void reportFromWorker(std::function<std::function<void()>()> produce);

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void close(AdResult result);
    void joinWorkers(bool all);
    void syncOverlay();

    Engine* engine_ = nullptr;
    // Before the networks: their constructors register their ads here.
    std::vector<std::weak_ptr<AdUnit>> units_;
    std::vector<std::weak_ptr<SandboxBanner>> banners_;
    std::unique_ptr<NetworkASdk> networkA_;
    std::unique_ptr<NetworkBSdk> networkB_;
    std::unique_ptr<NetworkCSdk> networkC_;
    std::optional<AdPlaceholder> current_;
    std::shared_ptr<AdUnit> currentUnit_;
    std::vector<AdPlaceholder> shown_;
    MainThreadQueue mainThread_;
    std::vector<Worker> workers_;
    Random fill_;
    std::unique_ptr<AdOverlay> overlay_;
};

}  // namespace engine
