#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Engine;
class HttpRequest;

// Values the game's operator switches from afar ("AdsStatus"). Where a value comes from, first
// match wins: a setting of the same name (--setting AdsStatus=false), the JSON document from
// the address in the setting "RemoteConfigUrl" (fetched once per run, and cached in the data
// folder so that the next start has it before any fetch), then local values given in code.
//
// The document holds a few flags: one larger than "RemoteConfigMaxBytes" (default 64 kB) or
// nested deeper than kMaxDepth is refused unparsed, and only a document that was taken is cached.
class RemoteConfig {
public:
    static constexpr const char* kUrlSetting = "RemoteConfigUrl";
    static constexpr const char* kCacheFile = "remote_config.json";
    static constexpr const char* kMaxBytesSetting = "RemoteConfigMaxBytes";
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{64} * 1024;
    static constexpr int kMaxDepth = 16;

    // Reads the cache of the previous run, if there is one.
    explicit RemoteConfig(Engine& engine);
    ~RemoteConfig();

    std::optional<std::string> value(std::string_view key) const;
    // "true"/"false" (also 1/0, yes/no); anything else, or no value, gives `fallback`.
    bool getBool(std::string_view key, bool fallback) const;

    void setLocal(std::string key, std::string value);

    // Takes the values of a JSON object, replacing those of an earlier document, and writes
    // it to the cache. A malformed document is logged and changes nothing.
    bool applyDocument(std::string_view json);

    // Once a frame: starts the fetch (once per run, when the setting has an address and the
    // engine has its HTTP service) and takes the document when it arrives. A failed fetch
    // keeps the cached values.
    void poll();
    // The fetch of this run was made and has ended (taken, refused or failed).
    bool fetchSettled() const { return fetchStarted_ && !request_; }

    // "<dataDir>/remote_config.json", or "" without a data folder.
    std::string cachePath() const;

private:
    std::size_t maxBytes() const;
    bool parseInto(std::string_view json, std::map<std::string, std::string, std::less<>>& out) const;
    void readCache();
    void writeCache(std::string_view json) const;

    Engine& engine_;
    std::map<std::string, std::string, std::less<>> remote_;
    std::map<std::string, std::string, std::less<>> local_;
    std::shared_ptr<HttpRequest> request_;
    bool fetchStarted_ = false;
};

}  // namespace engine
