#pragma once
#include <sys/types.h>

#include <vector>

#include "engine/platform/platform.h"

namespace engine {

// The platform of the running game. The running platform and reachability are simulated
// (--platform, --offline). Addresses go to xdg-open as an argument (never through a shell);
// a headless engine spawns nothing and logs the address instead.
class DesktopPlatform : public Platform {
public:
    DesktopPlatform(Kind running, bool online);
    ~DesktopPlatform() override;

    Kind running() const override { return running_; }
    bool internetReachable() const override { return online_; }
    void beginFrame() override;

protected:
    void launch(const std::string& url) override;

private:
    void reapChildren(bool wait);

    Kind running_;
    bool online_;
    std::vector<pid_t> children_;
};

}  // namespace engine
