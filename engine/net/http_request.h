#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/routine.h"

namespace engine {

// One HTTP GET started by Net::get. Net fills it in while polling; everyone else only reads.
// Once done() it holds either an error text or the body, never both.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& url() const { return url_; }
    bool done() const { return done_; }
    bool ok() const { return done_ && error_.empty(); }
    // Why the GET failed (connection, time-out, HTTP status of 400 and more, body too large).
    const std::string& error() const { return error_; }
    // The HTTP status, 0 when no response arrived.
    long status() const { return status_; }
    // The body as received, bytes unchanged; empty unless ok().
    const std::string& text() const { return body_; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body_.data()), body_.size()};
    }

private:
    friend class Net;
    void fail(std::string error) {
        body_.clear();
        error_ = error.empty() ? std::string("request failed") : std::move(error);
        done_ = true;
    }
    void succeed(long status) {
        status_ = status;
        done_ = true;
    }

    std::string url_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
};

// In a routine: `co_await engine::untilDone(request);` resumes in the first frame after the
// request ended (successfully or not).
inline WaitAwaiter untilDone(std::shared_ptr<HttpRequest> request) {
    return until([r = std::move(request)] { return !r || r->done(); });
}

}  // namespace engine
