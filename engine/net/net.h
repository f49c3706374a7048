#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/subsystem.h"
#include "engine/net/http_request.h"

namespace engine {

class Settings;

// HTTP GET for the game, on the main thread: transfers advance only when beginFrame polls
// them, once per frame, without blocking and without threads of ours.
//
// Settings read when a GET starts (seconds may be fractional):
//   "NetConnectTimeoutSeconds" (default 30), "NetTimeoutSeconds" (whole transfer, default 120),
//   "NetMaxBodyBytes" (default 32 MiB; a larger body fails the GET).
// Only http and https are fetched, redirects included.
class Net : public Subsystem {
public:
    static constexpr double kDefaultConnectTimeout = 30.0;
    static constexpr double kDefaultTimeout = 120.0;
    static constexpr std::size_t kDefaultMaxBodyBytes = 32u << 20;

    // Offline (--offline): every GET fails at once, as without a connection.
    explicit Net(bool online = true);
    ~Net() override;
    Net(const Net&) = delete;
    Net& operator=(const Net&) = delete;

    void attach(Engine& engine, Services& services) override;
    void beginFrame() override;

    // Starts a GET. The request is never null; a bad address fails it at once. Dropping every
    // handle to an unfinished request abandons its transfer. maxBodyBytes (0: none) caps the
    // body below "NetMaxBodyBytes" for what the caller knows to be small.
    std::shared_ptr<HttpRequest> get(const std::string& url, std::size_t maxBodyBytes = 0);

    // Transfers still running.
    std::size_t active() const;
    // GETs started since the engine began (tests and scripts ask).
    std::size_t started() const { return started_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Settings* settings_ = nullptr;
    bool online_ = true;
    std::size_t started_ = 0;
};

}  // namespace engine
