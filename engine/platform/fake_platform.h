#pragma once
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace engine {

// The platform of tests: settable running platform and reachability; records the addresses
// it was asked to open (after the scheme filter), every toast and every quit.
class FakePlatform : public Platform {
public:
    explicit FakePlatform(Kind running = Kind::Other, bool online = true)
        : running_(running), online_(online) {}

    Kind running() const override { return running_; }
    bool internetReachable() const override { return online_; }
    void setRunning(Kind running) { running_ = running; }
    void setInternetReachable(bool online) { online_ = online; }

    const std::vector<std::string>& openedUrls() const { return opened_; }
    const std::vector<std::string>& toasts() const { return toasts_; }
    int quits() const { return quits_; }

protected:
    void launch(const std::string& url) override { opened_.push_back(url); }
    void onQuit() override { ++quits_; }
    void onToast(const std::string& text) override { toasts_.push_back(text); }

private:
    Kind running_;
    bool online_;
    std::vector<std::string> opened_;
    std::vector<std::string> toasts_;
    int quits_ = 0;
};

}  // namespace engine
