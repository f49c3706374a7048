/*
 * Fetches web addresses through curl's multi interface, moved forward by polling in beginFrame.
 * Net::get checks the address, picks the limits and hands curl a Transfer, which ties the caller's
 * shared HttpRequest to a private body buffer. Each beginFrame drops transfers nobody holds, lets
 * curl feed onBody, then passes ended ones to Impl::finish, which settles the request before
 * Impl::remove frees the handle. A GET refused at the start returns a request that is already
 * done, so callers handle both cases alike. The settings count only after attach has run; until
 * then the defaults apply.
 */
#include "engine/net/net.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/settings.h"

namespace engine {

namespace {

// The static local makes curl's process-wide setup run once, however many Net objects exist.
void globalInit() {
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Anything else (file:, ftp:, ...) would let an address from a downloaded file reach local files.
bool isWebAddress(std::string_view url) {
    return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://");
}

// A day at most: a time-out so large that it overflows a long would end the transfer at once.
long millis(double seconds) {
    // The lower bound matters because curl reads 0 as "no limit of your own": 0.0001 s rounds to 0
    // and becomes 1 ms, while 0.25 s gives 250.
    return std::clamp(std::lround(std::min(seconds, 86400.0) * 1000.0), 1L, 86400000L);
}

struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Curl may call this many times per body. With a limit of 100 and 90 bytes held, a chunk of 10 is
// kept and one of 11 ends the transfer.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t.body.size() + n > t.maxBytes) {
        t.tooLarge = true;
        return 0;  // makes curl end the transfer with a write error
    }
    t.body.append(data, n);
    return n;
}

}  // namespace

struct Net::Impl {
    CURLM* multi = nullptr;
    bool started = false;
    // Held by pointer because curl keeps the address of each Transfer and its errorText, which
    // must not move when the vector grows or erases.
    std::vector<std::unique_ptr<Transfer>> transfers;

    // Set up on the first transfer: a run that fetches nothing does not pay for the TLS
    // libraries' start (megabytes resident, and milliseconds at start).
    bool ready() {
        if (!started) {
            // Set before the attempt, so a failed setup is not tried again and later GETs fail at
            // once.
            started = true;
            globalInit();
            multi = curl_multi_init();
        }
        return multi != nullptr;
    }
    ~Impl() {
        for (auto& t : transfers) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            // Callers may still hold the request; without this a routine in untilDone would never
            // see it end.
            t->request->fail("cancelled: the network service stopped");
        }
        transfers.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    // Leaves the request untouched, so it must already be settled or have no other holder.
    void remove(std::size_t i) {
        curl_multi_remove_handle(multi, transfers[i]->easy);
        curl_easy_cleanup(transfers[i]->easy);
        transfers.erase(transfers.begin() + static_cast<std::ptrdiff_t>(i));
    }

    void finish(Transfer& t, CURLcode code) {
        HttpRequest& r = *t.request;
        // Tested first, since a refusal by onBody reaches here as a plain write error that would
        // hide the real cause.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.fail("response body larger than " + std::to_string(t.maxBytes) + " bytes");
            return;
        }
        if (code != CURLE_OK) {
            r.fail(t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(code)));
            return;
        }
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        // Stored before the check below, so a caller can still read 404 from a failed request.
        r.status_ = status;
        if (status >= 400) {
            r.fail("HTTP error " + std::to_string(status));
            return;
        }
        // Moved only on success; the body of an error response never reaches the caller.
        r.body_ = std::move(t.body);
        r.succeed(status);
    }
};

Net::Net(bool online) : impl_(std::make_unique<Impl>()), online_(online) {}
Net::~Net() = default;

void Net::attach(Engine& engine, Services& services) {
    settings_ = &engine.settings();
    services.net = this;
}

std::shared_ptr<HttpRequest> Net::get(const std::string& url, std::size_t maxBodyBytes) {
    // Counts refused GETs too.
    ++started_;
    auto request = std::make_shared<HttpRequest>(url);
    if (url.empty()) {
        request->fail("no address");
        return request;
    }
    if (!isWebAddress(url)) {
        request->fail("not an http or https address");
        return request;
    }
    if (!online_) {
        request->fail("no internet connection");
        return request;
    }
    if (!impl_->ready()) {
        request->fail("network unavailable");
        return request;
    }

    double connectTimeout = kDefaultConnectTimeout;
    double timeout = kDefaultTimeout;
    std::size_t maxBytes = kDefaultMaxBodyBytes;
    if (settings_) {
        const float c = settings_->getFloat("NetConnectTimeoutSeconds", 0.f);
        const float t = settings_->getFloat("NetTimeoutSeconds", 0.f);
        const int m = settings_->getInt("NetMaxBodyBytes", 0);
        // Zero, negative and non-finite values keep the default.
        if (c > 0.f && std::isfinite(c)) connectTimeout = c;
        if (t > 0.f && std::isfinite(t)) timeout = t;
        if (m > 0) maxBytes = static_cast<std::size_t>(m);
    }
    // The caller can only lower the limit: against 32 MiB, asking for 1 MiB gives 1 MiB and asking
    // for 64 MiB still gives 32.
    if (maxBodyBytes > 0) maxBytes = std::min(maxBytes, maxBodyBytes);

    auto t = std::make_unique<Transfer>();
    // The second reference beside the caller's; beginFrame takes a use count of 1 to mean the
    // caller has let go.
    t->request = request;
    t->maxBytes = maxBytes;
    t->easy = curl_easy_init();
    if (!t->easy) {
        request->fail("network unavailable");
        return request;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    // Keeps curl from using signals for time-outs, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(e, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(connectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(timeout));
    // Refuses early when the server declares its length; onBody covers bodies that declare none.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_USERAGENT, "citybus/0.1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
        // The Transfer does not free its handle itself, so this early return has to.
        curl_easy_cleanup(e);
        request->fail("network unavailable");
        return request;
    }
    impl_->transfers.push_back(std::move(t));
    return request;
}

void Net::beginFrame() {
    if (impl_->transfers.empty()) return;
    // Nobody is waiting for these any more: stop them instead of downloading for nothing.
    for (std::size_t i = impl_->transfers.size(); i-- > 0;)
        if (impl_->transfers[i]->request.use_count() == 1) impl_->remove(i);
    if (impl_->transfers.empty()) return;

    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (std::size_t i = 0; i < impl_->transfers.size(); ++i) {
            Transfer& t = *impl_->transfers[i];
            if (t.easy != msg->easy_handle) continue;
            // Must come before remove, which frees the Transfer and makes msg invalid.
            impl_->finish(t, msg->data.result);
            impl_->remove(i);
            break;
        }
    }
}

std::size_t Net::active() const { return impl_->transfers.size(); }

}  // namespace engine
