/*
 * Runs the simulated ad networks from the engine's frame: beginFrame() delivers worker reports and
 * reads the skip key, and advance() moves loads and the shown ad forward in real time. Units and
 * banners are held weakly, so their owners decide how long they live, except that the unit on
 * screen is kept alive until it closes. One ad at most is on screen; open() and close() are the
 * only ways in and out, and both update the overlay at once.
 */
#include "engine/ads_sdk/ad_sandbox.h"

#include <algorithm>

#include "engine/ads_sdk/ad_overlay.h"
#include "engine/ads_sdk/ad_unit.h"
#include "engine/ads_sdk/network_a_sdk.h"
#include "engine/ads_sdk/network_b_sdk.h"
#include "engine/ads_sdk/network_c_sdk.h"
#include "engine/ads_sdk/sandbox_banner.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace engine {

namespace {
// Builds a per-network key: network A with "FillRate" gives "NetAFillRate".
std::string setting(AdNetwork network, const char* what) {
    return std::string("Net") + adNetworkLetter(network) + what;
}
}  // namespace

AdSandbox::AdSandbox()
    : networkA_(std::make_unique<NetworkASdk>(*this)),
      networkB_(std::make_unique<NetworkBSdk>(*this)),
      networkC_(std::make_unique<NetworkCSdk>(*this)) {}

// Workers post into a member queue, and destroying a joinable std::thread ends the program, so all
// of them are joined before the members go.
AdSandbox::~AdSandbox() { joinWorkers(true); }

void AdSandbox::attach(Engine& engine, Services& services) {
    engine_ = &engine;
    services.ads = this;
    // Seeding from the engine's seed makes partial fill rates repeat from run to run with the same
    // seed and the same order of rolls.
    fill_.seed(engine.config().seed * 2654435761u + 17u);
}

void AdSandbox::beginFrame() {
    // Headless runs keep to their simulated clock and must repeat exactly: there a report
    // always arrives at the frame after the video ended (the worker is waited for). With a
    // window it arrives at the first frame after its worker is done.
    joinWorkers(engine_->config().headless);
    // Must follow the join: a joined worker has already posted, so its report runs in this same
    // frame.
    mainThread_.drain();
    if (current_ && current_->skippable() && engine_->input().keyDown(Key::Tab)) skip();
    syncOverlay();
}

void AdSandbox::advance(float dt, float realDt) {
    (void)dt;
    std::erase_if(units_, [](const auto& w) { return w.expired(); });
    std::erase_if(banners_, [](const auto& w) { return w.expired(); });
    // Index loop: an event may create or load further ads.
    for (std::size_t i = 0; i < units_.size(); ++i)
        if (auto unit = units_[i].lock()) unit->advance(realDt);
    // Counted down after the units, so an ad opened by a unit's event in this step already loses
    // this step's time.
    if (current_) {
        current_->secondsLeft -= realDt;
        if (current_->secondsLeft <= 0.0) close(AdResult::Finished);
    }
    syncOverlay();
}

void AdSandbox::syncOverlay() {
    if (!engine_->services().ui) return;
    if (!overlay_) overlay_ = std::make_unique<AdOverlay>(*engine_, [this] { skip(); });
    overlay_->sync(placeholder(), visibleBanners());
}

bool AdSandbox::skip() {
    if (!current_ || !current_->skippable()) return false;
    close(AdResult::Skipped);
    return true;
}

std::vector<const SandboxBanner*> AdSandbox::visibleBanners() const {
    std::vector<const SandboxBanner*> out;
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && b->visible()) out.push_back(b.get());
    return out;
}

bool AdSandbox::platformIsPhone() const {
    const Platform* platform = engine_ ? engine_->services().platform : nullptr;
    return platform && platform->isPhone();
}

double AdSandbox::loadDelay(AdNetwork network) const {
    // A negative setting counts as 0, and with 0 AdUnit::load() finishes at once.
    return std::max(0.f, engine_->settings().getFloat(setting(network, "LoadDelay"), 1.f));
}

bool AdSandbox::rollFill(AdNetwork network) {
    const float rate = engine_->settings().getFloat(setting(network, "FillRate"), 1.f);
    // Rates of 1 and above or 0 and below are decided without a draw, so they do not move the
    // random sequence on. At 0.25, a draw of 0.1 fills and 0.6 does not.
    if (rate >= 1.f) return true;
    if (rate <= 0.f) return false;
    return fill_.rangeFloat(0.f, 1.f) < rate;
}

bool AdSandbox::open(std::shared_ptr<AdUnit> unit) {
    if (current_) {
        engine_->log().warning("Ad sandbox: an ad is already on screen; not showing another");
        return false;
    }
    AdPlaceholder p;
    p.network = unit->network();
    p.kind = unit->kind();
    p.text = std::string("Ad network ") + adNetworkLetter(p.network) + ": " + unit->label();
    p.secondsLeft = std::max(0.1f, engine_->settings().getFloat("AdShowSeconds", 3.f));
    current_ = p;
    currentUnit_ = std::move(unit);
    shown_.push_back(p);
    syncOverlay();  // on screen from this moment, not from the next frame
    return true;
}

void AdSandbox::close(AdResult result) {
    // All state is cleared before the unit is told, because its closed event may show another ad,
    // and open() refuses while current_ is set.
    auto unit = std::move(currentUnit_);
    current_.reset();
    currentUnit_.reset();
    syncOverlay();
    if (unit) unit->placeholderClosed(result);
}

void AdSandbox::reportFromWorker(std::function<std::function<void()>()> produce) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([this, produce = std::move(produce), done]() mutable {
        // The report is posted before the flag is set. With the release store here and the acquire
        // load in joinWorkers(), a worker seen as done has its report in the queue.
        mainThread_.post(produce());
        done->store(true, std::memory_order_release);
    });
    workers_.push_back({std::move(thread), std::move(done)});
}

void AdSandbox::waitForWorkers() { joinWorkers(true); }

void AdSandbox::joinWorkers(bool all) {
    std::vector<Worker> running;
    for (auto& w : workers_) {
        // With `all` this blocks until each worker ends; otherwise only finished ones are joined
        // and the rest move on to the new list. What stays in the old list is joined or moved
        // from, so replacing it destroys no joinable thread.
        if (all || w.done->load(std::memory_order_acquire))
            w.thread.join();
        else
            running.push_back(std::move(w));
    }
    workers_ = std::move(running);
}

}  // namespace engine
