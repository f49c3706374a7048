/*
 * Looks up operator values by key and keeps the fetched ones up to date. The constructor loads the
 * cached document into remote_; poll later fetches a new one, and applyDocument swaps it in and
 * rewrites the cache. Both routes go through parseInto, so the cache is held to the same limits as
 * the network.
 */
#include "engine/platform/remote_config.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/net/data_folder.h"
#include "engine/net/http_request.h"
#include "engine/net/json_limits.h"
#include "engine/net/net.h"

namespace engine {

RemoteConfig::RemoteConfig(Engine& engine) : engine_(engine) { readCache(); }
RemoteConfig::~RemoteConfig() = default;

std::optional<std::string> RemoteConfig::value(std::string_view key) const {
    if (engine_.settings().has(key)) return engine_.settings().getString(key);
    if (auto it = remote_.find(key); it != remote_.end()) return it->second;
    if (auto it = local_.find(key); it != local_.end()) return it->second;
    return std::nullopt;
}

// The spelling must match exactly: "TRUE" gives the fallback. A JSON true or 1 arrives here as the
// text "true" or "1", so both count as true.
bool RemoteConfig::getBool(std::string_view key, bool fallback) const {
    const auto v = value(key);
    if (!v) return fallback;
    if (*v == "true" || *v == "True" || *v == "1" || *v == "yes") return true;
    if (*v == "false" || *v == "False" || *v == "0" || *v == "no") return false;
    return fallback;
}

void RemoteConfig::setLocal(std::string key, std::string value) { local_[std::move(key)] = std::move(value); }

std::size_t RemoteConfig::maxBytes() const {
    const int bytes = engine_.settings().getInt(kMaxBytesSetting, 0);
    // A missing, zero or negative setting gives the default, 65536 bytes.
    return bytes > 0 ? static_cast<std::size_t>(bytes) : kDefaultMaxBytes;
}

bool RemoteConfig::parseInto(std::string_view json,
                             std::map<std::string, std::string, std::less<>>& out) const {
    // Size and depth are checked first, so an oversized or deeply nested text never reaches the
    // parser.
    if (auto over = JsonLimits{maxBytes(), kMaxDepth}.check(json)) {
        engine_.log().warning("RemoteConfig: the document is " + *over + "; ignored");
        return false;
    }
    try {
        const auto doc = nlohmann::json::parse(json);
        if (!doc.is_object()) {
            engine_.log().warning("RemoteConfig: the document is not a JSON object; ignored");
            return false;
        }
        // Strings are stored without their quotes, booleans and numbers as their JSON text. Nulls,
        // arrays and nested objects are skipped without a log line. Entries are added to `out`,
        // which is not cleared first.
        for (const auto& [k, v] : doc.items()) {
            if (v.is_string())
                out[k] = v.get<std::string>();
            else if (v.is_boolean() || v.is_number())
                out[k] = v.dump();
        }
        return true;
    } catch (const nlohmann::json::exception&) {
        engine_.log().warning("RemoteConfig: the document is not valid JSON; ignored");
        return false;
    }
}

bool RemoteConfig::applyDocument(std::string_view json) {
    // Parsing into a fresh map leaves remote_ untouched on failure, and on success drops keys that
    // the new document no longer has.
    std::map<std::string, std::string, std::less<>> values;
    if (!parseInto(json, values)) return false;
    remote_ = std::move(values);
    writeCache(json);
    return true;
}

void RemoteConfig::poll() {
    if (!fetchStarted_) {
        const std::string url = engine_.settings().getString(kUrlSetting);
        Net* net = engine_.services().net;
        // fetchStarted_ is still false here, so the next frame tries again until there are both an
        // address and the HTTP service.
        if (url.empty() || !net) return;
        fetchStarted_ = true;
        request_ = net->get(url, maxBytes());
    }
    if (!request_ || !request_->done()) return;
    // The address is a setting and may carry a key: it is not logged.
    if (request_->ok())
        applyDocument(request_->text());
    else
        engine_.log().warning("RemoteConfig: fetch failed (" + request_->error() +
                              "); keeping the cached values");
    // Dropping the request keeps the document from being applied again next frame and makes
    // fetchSettled true, whatever the outcome.
    request_.reset();
}

std::string RemoteConfig::cachePath() const {
    const std::string& dir = engine_.config().dataDir;
    return dir.empty() ? std::string() : dir + "/" + kCacheFile;
}

void RemoteConfig::readCache() {
    const std::string path = cachePath();
    if (path.empty()) return;
    // The error_code overloads report file system errors without throwing, so a bad path cannot
    // break the constructor that calls this.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    std::optional<std::string> text = DataFolder(engine_.config().dataDir).read(kCacheFile, maxBytes());
    // remote_ is still empty at this point, so parsing straight into it mixes in nothing older.
    if (text && parseInto(*text, remote_)) return;
    // Left in place, it would cost the same refusal before the first frame of every start.
    std::filesystem::remove(path, ec);
    engine_.log().warning("RemoteConfig: the cached document could not be used; removed");
}

void RemoteConfig::writeCache(std::string_view json) const {
    const std::string path = cachePath();
    if (path.empty()) return;
    // Written aside and renamed, so that a crash mid-write leaves the old cache whole.
    const std::string tmp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(json.data(), static_cast<std::streamsize>(json.size()));
        if (!out) {
            engine_.log().warning("RemoteConfig: could not write the cache");
            return;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        engine_.log().warning("RemoteConfig: could not write the cache");
}

}  // namespace engine
