#include "game/crosspromo/cross_promo_feed.h"

#include "engine/core/engine.h"
#include "engine/net/net.h"
#include "engine/platform/platform.h"
#include "game/crosspromo/descriptor_reader.h"
#include "game/crosspromo/store_link.h"

namespace crosspromo {

PromoFiles CrossPromoFeed::files() const {
    return PromoFiles(engine().config().dataDir, std::string(config_.descriptorFile), std::string(config_.iconPrefix));
}

void CrossPromoFeed::info(std::string_view text) {
    if (logOn) engine().log().info(std::string(config_.tag) + std::string(text));
}

void CrossPromoFeed::error(std::string_view text) { engine().log().error(std::string(config_.tag) + std::string(text)); }

std::string CrossPromoFeed::runningAppId() {
    if (auto* platform = need(engine().services().platform, "platform")) return platform->appIdentifier();
    return {};
}

void CrossPromoFeed::startFeed() {
    const PromoFiles f = files();
    if (f.ConfigFileExists()) {
        loadConfig();
        startRoutine(updateUI(false));
        // An unreadable cache would otherwise keep the feed dark for good: treat it as no cache,
        // so a download is tried on every start until one is accepted and replaces the file.
        if (!_currentDesc) checkForUpdates();
    } else {
        checkForUpdates();
    }
    info("data path: " + f.GetSettingsFilePath());
}

std::optional<CrossPromoDescriptor> CrossPromoFeed::parseResponse(std::string_view text) {
    auto result = DescriptorReader::read(text, KEY_VERSION, std::string(KEY_APPLIST) + KEY_ANDROID);
    if (!result.descriptor) {
        if (config_.logParseFailure) error(result.error);
        error("Json parse error");
    }
    return std::move(result.descriptor);
}

void CrossPromoFeed::loadConfig() {
    const auto text = files().readDescriptor();
    _currentDesc = text ? parseResponse(*text) : std::nullopt;
    if (!text) error("Json parse error");
}

void CrossPromoFeed::checkForUpdates() {
    updatesChecked_ = true;
    startRoutine(DownloadJsonDescriptor());
}

engine::Routine CrossPromoFeed::DownloadJsonDescriptor() {
    engine::Net* net = need(engine().services().net, "network service");
    if (!net) co_return;
    auto request = net->get(configFileUrl);
    co_await engine::untilDone(request);
    if (!request->ok()) {
        error("WWW error: " + request->error());
        co_return;
    }
    info("Descriptor downloaded");
    co_await takeDownload(request->text());
}

engine::Routine CrossPromoFeed::acceptDownload(std::string text) {
    auto response = parseResponse(text);
    if (!response) {
        error("Error parsing downloaded descriptor file");
        co_return;
    }
    const PromoFiles f = files();
    const bool cached = f.ConfigFileExists();
    bool forceReplace = false;
    if (cached && _currentDesc) {
        if (response->Version <= _currentDesc->Version) {
            info("Downloaded version is not new.");
            co_return;
        }
        // The list got shorter: its old tail of icons has no entry any more.
        for (int i = response->AppsCount; i < _currentDesc->AppsCount; ++i)
            if (f.iconExists(i)) f.deleteIcon(i);
        forceReplace = true;
    } else {
        info("First time file load");
        // An unreadable cached descriptor may have left icons of another list behind.
        forceReplace = cached;
    }
    f.writeDescriptor(text);
    _currentDesc = std::move(response);
    co_await updateUI(forceReplace);
}

engine::Routine CrossPromoFeed::downloadImage(int index, RoutineWithData& data) {
    data.result = false;
    if (!_currentDesc || index < 0 || index >= static_cast<int>(_currentDesc->Items.size())) co_return;
    engine::Net* net = need(engine().services().net, "network service");
    if (!net) co_return;
    auto request = net->get(_currentDesc->Items[static_cast<std::size_t>(index)].IconUrl);
    co_await engine::untilDone(request);
    if (!request->ok()) {
        error("WWW error: " + request->error());
        co_return;
    }
    data.result = files().writeIcon(index, request->text());
}

std::function<void()> CrossPromoFeed::getBtnAction(const std::string& id) {
    engine::Engine* e = &engine();
    std::string url = StoreLink::detailsUrl(e->settings().getString(StoreLink::kStoreWebUrlSetting), id);
    return [e, url = std::move(url)] {
        if (engine::Platform* platform = e->services().platform)
            platform->openUrl(url);
        else
            e->log().error("Store page not opened: no platform service");
    };
}

}  // namespace crosspromo
