/*
 * Runs the descriptor protocol: a cached file is read and shown first, then a download is parsed,
 * compared by version, written to the cache and shown through the subclass's updateUI. The
 * routines share _currentDesc, which is empty when no readable descriptor was found, and
 * download_, which is set only while a download is being taken. Icons are fetched by their index
 * in _currentDesc, so it must be filled before updateUI or downloadImage can do any work.
 */
#include "game/crosspromo/cross_promo_feed.h"

#include "engine/core/engine.h"
#include "engine/net/image_decoder.h"
#include "engine/net/net.h"
#include "engine/platform/platform.h"
#include "game/crosspromo/descriptor_download.h"
#include "game/crosspromo/descriptor_reader.h"
#include "game/crosspromo/store_link.h"

namespace crosspromo {

PromoFiles CrossPromoFeed::files() const {
    return PromoFiles(engine().config().dataDir, std::string(config_.descriptorFile),
                      std::string(config_.iconPrefix));
}

void CrossPromoFeed::info(std::string_view text) {
    if (logOn) engine().log().info(std::string(config_.tag) + std::string(text));
}

void CrossPromoFeed::warning(std::string_view text) {
    engine().log().warning(std::string(config_.tag) + std::string(text));
}

void CrossPromoFeed::error(std::string_view text) {
    engine().log().error(std::string(config_.tag) + std::string(text));
}

std::string CrossPromoFeed::runningAppId() {
    if (auto* platform = need(engine().services().platform, "platform")) return platform->appIdentifier();
    return {};
}

void CrossPromoFeed::startFeed() {
    const PromoFiles f = files();
    if (f.ConfigFileExists()) {
        loadConfig();
        // With a readable cache no download is started here: updateUI ends by calling
        // checkForUpdates itself, unless this run has already checked.
        startRoutine(updateUI(false));
        // An unreadable cache would otherwise keep the feed dark for good: treat it as no cache,
        // so a download is tried on every start until one is accepted and replaces the file.
        if (!_currentDesc) checkForUpdates();
    } else {
        checkForUpdates();
    }
    info("data path: " + f.GetSettingsFilePath());
}

// A setting of zero or less counts as unset and gives kMaxBytes, so the cap cannot be switched off
// this way.
std::size_t CrossPromoFeed::maxDescriptorBytes() {
    const int bytes = engine().settings().getInt(kMaxDescriptorBytesSetting, 0);
    return bytes > 0 ? static_cast<std::size_t>(bytes) : DescriptorReader::kMaxBytes;
}

std::optional<CrossPromoDescriptor> CrossPromoFeed::parseResponse(std::string_view text) {
    const std::string listKey = std::string(KEY_APPLIST) + KEY_ANDROID;
    // The download another feed has read already is not read again.
    DescriptorReader::Result own;
    // Comparing the text keeps a cached file from being answered with the download's result. Both
    // branches are lvalues, so the reference binds without a copy, and own is declared outside the
    // expression to live as long as the reference.
    const DescriptorReader::Result& result =
        download_ && download_->request()->text() == text
            ? download_->read(KEY_VERSION, listKey)
            : (own = DescriptorReader::read(text, KEY_VERSION, listKey, maxDescriptorBytes()));
    if (!result.descriptor) {
        if (config_.logParseFailure) error(result.error);
        error("Json parse error");
        return std::nullopt;
    }
    if (result.listed > DescriptorReader::kMaxEntries)
        warning("the descriptor lists " + std::to_string(result.listed) + " apps; only the first " +
                std::to_string(DescriptorReader::kMaxEntries) + " are used");
    // Copied, not moved: the result may belong to a download that another feed still has to read.
    return result.descriptor;
}

void CrossPromoFeed::loadConfig() {
    const auto text = files().readDescriptor(maxDescriptorBytes());
    _currentDesc = text ? parseResponse(*text) : std::nullopt;
    // Tests text and not _currentDesc, because parseResponse has already logged its own failure.
    if (!text) error("Json parse error");
}

void CrossPromoFeed::checkForUpdates() {
    // Set before the download starts. A first-time load ends in updateUI(false), which would
    // otherwise find the flag unset and start another download.
    updatesChecked_ = true;
    startRoutine(DownloadJsonDescriptor());
}

engine::Routine CrossPromoFeed::DownloadJsonDescriptor() {
    engine::Net* net = need(engine().services().net, "network service");
    if (!net) co_return;
    // This local pointer keeps the download alive during the wait, so another feed asking for the
    // same address and cap meanwhile joins it.
    auto download = DescriptorDownload::fetch(*net, configFileUrl, maxDescriptorBytes());
    auto request = download->request();
    co_await engine::untilDone(request);
    if (!request->ok()) {
        error("WWW error: " + request->error());
        co_return;
    }
    info("Descriptor downloaded");
    // Set before takeDownload so that parseResponse can reuse the shared reading of this body.
    download_ = download;
    co_await takeDownload(request->text());
    download_.reset();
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
    // With version 3 loaded from the cache, a download of version 2 or 3 changes nothing, while
    // version 4 replaces it with forceReplace true. A cache file that could not be read leaves
    // _currentDesc empty, so whatever version arrives is taken, again with forceReplace true. With
    // no file at all, forceReplace stays false.
    if (cached && _currentDesc) {
        if (response->Version <= _currentDesc->Version) {
            info("Downloaded version is not new.");
            co_return;
        }
        forceReplace = true;
    } else {
        info("First time file load");
        forceReplace = cached;
    }
    // Deleted before the new descriptor is written: an icon of the old list never stands beside
    // an entry of the new one, even when a fetch fails or the app stops half-way.
    deleteIcons();
    f.writeDescriptor(text);
    _currentDesc = std::move(response);
    co_await updateUI(forceReplace);
}

engine::Routine CrossPromoFeed::downloadImage(int index, RoutineWithData& data) {
    // Cleared first so that each early return reports failure. The caller's data is held by
    // reference and must outlive the routine, as it does when the caller awaits it with data in
    // its own frame.
    data.result = false;
    if (!_currentDesc || index < 0 || index >= static_cast<int>(_currentDesc->Items.size())) co_return;
    engine::Net* net = need(engine().services().net, "network service");
    if (!net) co_return;
    const int maxBytes = engine().settings().getInt(kMaxIconBytesSetting, kDefaultMaxIconBytes);
    auto request = net->get(_currentDesc->Items[static_cast<std::size_t>(index)].IconUrl,
                            static_cast<std::size_t>(maxBytes > 0 ? maxBytes : kDefaultMaxIconBytes));
    co_await engine::untilDone(request);
    if (!request->ok()) {
        error("WWW error: " + request->error());
        co_return;
    }
    if (auto why = refusedIcon(request->text())) {
        error("Icon " + std::to_string(index) + " refused: " + *why);
        co_return;
    }
    data.result = files().writeIcon(index, request->text());
}

std::optional<std::string> CrossPromoFeed::refusedIcon(std::string_view bytes) const {
    // The declared size is tested before decoding, so an image with too many pixels a side is
    // refused without being decoded.
    const auto size = engine::ImageDecoder::declaredSize(bytes);
    if (!size) return "not a PNG or JPEG image";
    if (size->width > PromoFiles::kMaxIconSide || size->height > PromoFiles::kMaxIconSide)
        return std::to_string(size->width) + " x " + std::to_string(size->height) + " pixels, more than " +
               std::to_string(PromoFiles::kMaxIconSide) + " a side";
    // Catches a body whose size can be read but whose image data cannot be decoded; the decoded
    // picture itself is not kept.
    if (!engine::ImageDecoder::decode(bytes)) return "not a PNG or JPEG image";
    return std::nullopt;
}

// Gaps do not stop the loop below kMaxEntries, but beyond it the first missing index does. With
// icons 0, 7, 50 and 51 on disk, all four are deleted and the loop ends at 52.
void CrossPromoFeed::deleteIcons() {
    const PromoFiles f = files();
    // Every index a list may have, and any longer run an older build may have left.
    for (int i = 0; i < DescriptorReader::kMaxEntries || f.iconExists(i); ++i)
        if (f.iconExists(i)) f.deleteIcon(i);
}

std::function<void()> CrossPromoFeed::getBtnAction(const std::string& id) {
    engine::Engine* e = &engine();
    std::string url = StoreLink::detailsUrl(e->settings().getString(StoreLink::kStoreWebUrlSetting), id);
    // Captures the engine and the finished address, not this handler, so the action still works
    // after the handler is gone; the engine must outlive it. The platform service is looked up at
    // the click.
    return [e, url = std::move(url)] {
        if (engine::Platform* platform = e->services().platform)
            platform->openUrl(url);
        else
            e->log().error("Store page not opened: no platform service");
    };
}

}  // namespace crosspromo
