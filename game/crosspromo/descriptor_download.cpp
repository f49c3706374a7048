/*
 * Lets feeds that ask for the same address share one request and one parsed result. fetch looks
 * for a held download with the same network service, address and cap, and sends a new GET only
 * when there is none. The list has weak pointers, so it is the callers' shared_ptr that keeps a
 * download findable.
 */
#include "game/crosspromo/descriptor_download.h"

#include <algorithm>
#include <vector>

#include "engine/net/net.h"

namespace crosspromo {

namespace {
// Downloads some feed still holds; an entry lives no longer than its holders, so it cannot
// outlive the engine whose network it used.
std::vector<std::weak_ptr<DescriptorDownload>>& held() {
    static std::vector<std::weak_ptr<DescriptorDownload>> downloads;
    return downloads;
}
}  // namespace

// The request uses url_ because url has been moved from, so url_ must stay declared before
// request_.
DescriptorDownload::DescriptorDownload(engine::Net& net, std::string url, std::size_t maxBytes)
    : net_(&net), url_(std::move(url)), maxBytes_(maxBytes), request_(net.get(url_, maxBytes)) {}

std::shared_ptr<DescriptorDownload> DescriptorDownload::fetch(engine::Net& net, const std::string& url,
                                                              std::size_t maxBytes) {
    auto& downloads = held();
    // Must run before the loop, which uses the result of lock() without testing it for null.
    std::erase_if(downloads, [](const auto& d) { return d.expired(); });
    for (const auto& weak : downloads)
        if (auto d = weak.lock(); d->net_ == &net && d->url_ == url && d->maxBytes_ == maxBytes) return d;
    auto d = std::make_shared<DescriptorDownload>(net, url, maxBytes);
    downloads.push_back(d);
    return d;
}

// Call this once the request has finished. The keys count only on the first call, so all sharers
// must pass the same ones.
const DescriptorReader::Result& DescriptorDownload::read(std::string_view versionKey,
                                                         std::string_view listKey) {
    if (!read_) read_ = DescriptorReader::read(request_->text(), versionKey, listKey, maxBytes_);
    return *read_;
}

}  // namespace crosspromo
