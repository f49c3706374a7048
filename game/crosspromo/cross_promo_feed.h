#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "game/crosspromo/cross_promo_descriptor.h"
#include "game/crosspromo/promo_files.h"

namespace crosspromo {

class DescriptorDownload;

// The descriptor protocol shared by the promotion handlers and the more-apps page: download,
// version check, cache files and icons. A subclass shows the result (updateUI) and names its
// log tag and cache files in its Config.
//
// Every value of a descriptor is outside input: titles and identifiers are shown or
// percent-encoded into one store address, icon addresses are only fetched (http and https), and
// no value ever becomes part of a file name. A descriptor and its icons change together: taking
// a new descriptor deletes every cached icon before any is fetched for it.
//
// Settings: "CrossPromoMaxDescriptorBytes" (default 256 kB) caps a descriptor, downloaded or
// cached; "CrossPromoMaxIconBytes" (default 1 MB) caps an icon's body. An icon that is not a PNG
// or JPEG image, or more than kMaxIconSide pixels a side, is refused and never cached.
class CrossPromoFeed : public engine::Behaviour {
public:
    struct Config {
        std::string_view tag;             // at the start of every log line, e.g. "SelfCrossPromo: "
        std::string_view descriptorFile;  // cache file of the accepted descriptor
        std::string_view iconPrefix;      // icon files: prefix + index + ".png"
        bool logParseFailure = false;     // write the reader's own complaint before "Json parse error"
    };

    static constexpr const char* KEY_VERSION = "Version";
    static constexpr const char* KEY_APPLIST = "AppsList";
    static constexpr const char* KEY_IOS = "-iOS";
    static constexpr const char* KEY_ANDROID = "-Android";

    static constexpr const char* kMaxDescriptorBytesSetting = "CrossPromoMaxDescriptorBytes";
    static constexpr const char* kMaxIconBytesSetting = "CrossPromoMaxIconBytes";
    static constexpr int kDefaultMaxIconBytes = 1 << 20;

    bool logOn = false;
    std::string configFileUrl;  // the descriptor's address (a setting)

    // Holds the last value produced by a routine run inside the handler.
    struct RoutineWithData {
        bool result = false;
    };

    // The descriptor of a text, or nothing (logged) when it cannot be read.
    std::optional<CrossPromoDescriptor> parseResponse(std::string_view text);
    // _currentDesc from the cached descriptor file.
    void loadConfig();
    // Marks this run's download as started and starts it.
    void checkForUpdates();
    // Fetches the promotion descriptor and its icons into the data folder; checkForUpdates() runs it.
    engine::Routine DownloadJsonDescriptor();
    // Decides whether a downloaded descriptor replaces the cache, then shows it.
    engine::Routine acceptDownload(std::string text);
    // Fetches the icons that are missing (or all with forceReplace) and shows the descriptor.
    virtual engine::Routine updateUI(bool forceReplace) = 0;
    // Fetches the icon of an index into its file; data.result tells whether it was written.
    engine::Routine downloadImage(int index, RoutineWithData& data);
    // Opens the store's details page of this identifier.
    std::function<void()> getBtnAction(const std::string& id);

    const std::optional<CrossPromoDescriptor>& currentDescriptor() const { return _currentDesc; }
    PromoFiles files() const;
    const Config& config() const { return config_; }

protected:
    CrossPromoFeed(Config config, bool& updatesChecked) : config_(config), updatesChecked_(updatesChecked) {}

    // The shared part of Start: show the cache at once, or download.
    void startFeed();
    // The routine that takes a download, under the name each handler gives it.
    virtual engine::Routine takeDownload(std::string text) { return acceptDownload(std::move(text)); }

    void info(std::string_view text);  // written only with logOn
    void warning(std::string_view text);
    void error(std::string_view text);
    std::string runningAppId();
    bool updatesChecked() const { return updatesChecked_; }

    std::optional<CrossPromoDescriptor> _currentDesc;

private:
    std::size_t maxDescriptorBytes();
    // Why downloaded icon bytes are not cached, or nothing.
    std::optional<std::string> refusedIcon(std::string_view bytes) const;
    void deleteIcons();

    Config config_;
    std::shared_ptr<DescriptorDownload> download_;  // the one being taken, shared with other feeds
    bool& updatesChecked_;                          // the subclass's own per-run flag
};

}  // namespace crosspromo
