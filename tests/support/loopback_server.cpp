/*
 * Gives network tests local endpoints that answer, stay silent or refuse. The HTTP server looks
 * each GET up in a route table that the test may change while it runs; one mutex guards that table
 * and the hit counters, because requests are handled off the test's thread. The silent and closed
 * ports share a helper that binds a plain socket to a port picked by the system.
 */
#include "tests/support/loopback_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace testsupport {

namespace {
struct Route {
    std::string body;
    int status = 200;
    std::string contentType;
    std::string location;
};

// Binding to port 0 makes the kernel choose a free port, which getsockname then reads back into
// `port`. The caller owns the returned descriptor.
int boundSocket(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}
}  // namespace

struct LoopbackServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    mutable std::mutex mutex;
    // std::less<> lets find() take a string_view without building a std::string.
    std::map<std::string, Route, std::less<>> routes;
    std::map<std::string, int, std::less<>> hits;
    int total = 0;
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.server.set_read_timeout(2, 0);
    s.server.set_write_timeout(2, 0);
    s.server.set_keep_alive_max_count(1);  // one request per connection: stop() never waits on an idle one
    s.server.Get(".*", [&s](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(s.mutex);
        // Counted before the lookup, so 404s and redirects are included. The key is the path
        // without its query: "/a?x=1" counts under "/a".
        ++s.hits[req.path];
        ++s.total;
        auto it = s.routes.find(req.path);
        if (it == s.routes.end()) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        // A non-empty location makes the route a redirect; its body and status are then ignored.
        if (!it->second.location.empty()) {
            res.set_redirect(it->second.location.c_str(), 302);
            return;
        }
        res.status = it->second.status;
        res.set_content(it->second.body, it->second.contentType.c_str());
    });
    s.port = s.server.bind_to_any_port("127.0.0.1");
    if (s.port <= 0) throw std::runtime_error("loopback server could not bind");
    s.thread = std::thread([&s] { s.server.listen_after_bind(); });
    // Waits for the listening thread to report that it is running, for at most 2000 sleeps of 1
    // ms, about two seconds.
    for (int i = 0; i < 2000 && !s.server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // stop() has to come first: the thread ends only when listen_after_bind() returns, and
    // destroying a joinable std::thread terminates the process.
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

int LoopbackServer::port() const { return impl_->port; }

std::string LoopbackServer::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl_->port) + std::string(path);
}

void LoopbackServer::serve(std::string path, std::string body, int status, std::string contentType) {
    std::lock_guard lock(impl_->mutex);
    // Replaces whatever the path had before, a redirect included; the empty last field marks a
    // plain body.
    impl_->routes[std::move(path)] = Route{std::move(body), status, std::move(contentType), {}};
}

void LoopbackServer::redirect(std::string path, std::string location) {
    std::lock_guard lock(impl_->mutex);
    Route route;
    route.location = std::move(location);
    impl_->routes[std::move(path)] = std::move(route);
}

void LoopbackServer::drop(std::string_view path) {
    std::lock_guard lock(impl_->mutex);
    // Later requests get a 404, while the hit count of the path is kept.
    if (auto it = impl_->routes.find(path); it != impl_->routes.end()) impl_->routes.erase(it);
}

int LoopbackServer::hits(std::string_view path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->hits.find(path);
    // Uses find() instead of operator[], so asking about an unseen path adds no entry.
    return it == impl_->hits.end() ? 0 : it->second;
}

int LoopbackServer::totalHits() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->total;
}

SilentPort::SilentPort() {
    fd_ = boundSocket(port_);
    // The kernel completes connections into the backlog by itself. As accept() is never called, a
    // client connects and then waits for a reply.
    if (::listen(fd_, 16) != 0) throw std::runtime_error("listen failed");
}

SilentPort::~SilentPort() {
    if (fd_ >= 0) ::close(fd_);
}

std::string SilentPort::url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int closedPort() {
    int port = 0;
    const int fd = boundSocket(port);
    ::close(fd);  // bound but never listening: the port refuses connections
    return port;
}

}  // namespace testsupport
