#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace testsupport {

// An HTTP server on 127.0.0.1 at a free port, run by the test on a thread of its own and
// stopped when it goes out of scope. Serves fixed bodies by path; everything else is a 404.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>" + path; path starts with '/'.
    std::string url(std::string_view path) const;

    void serve(std::string path, std::string body, int status = 200,
               std::string contentType = "application/octet-stream");
    // Answers GETs of path with a 302 to location.
    void redirect(std::string path, std::string location);
    void drop(std::string_view path);
    // GET requests that reached this path (served or not), and all of them.
    int hits(std::string_view path) const;
    int totalHits() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A port on 127.0.0.1 that takes connections and never answers them.
class SilentPort {
public:
    SilentPort();
    ~SilentPort();
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    std::string url(std::string_view path) const;

private:
    int fd_ = -1;
    int port_ = 0;
};

// A port on 127.0.0.1 on which nothing listens (connections are refused).
int closedPort();

}  // namespace testsupport
