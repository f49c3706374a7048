#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/subsystem.h"

namespace engine {

class Engine;
class RemoteConfig;

// The phone's services, stood in for on the desktop: the running platform, internet
// reachability, the app's identifier, opening a URL, quitting, the short toast, the screen's
// sleep time-out and the remote configuration. DesktopPlatform runs the game; FakePlatform
// records what tests ask of it.
class Platform : public Subsystem {
public:
    enum class Kind { Android, IPhone, Other };
    // The screen's sleep time-out: seconds, or one of these.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;
    static constexpr double kToastSeconds = 2.0;
    static constexpr const char* kDefaultAppIdentifier = "com.citybus.game";

    // A toast on screen: its text and the real time (Time::unscaledTime) at which it goes.
    struct Toast {
        std::string text;
        double expiresAt = 0.0;
    };

    Platform();
    ~Platform() override;

    void attach(Engine& engine, Services& services) override;
    void beginFrame() override;

    virtual Kind running() const = 0;
    virtual bool internetReachable() const = 0;
    bool isPhone() const { return running() == Kind::Android || running() == Kind::IPhone; }

    // The setting "AppIdentifier", else kDefaultAppIdentifier.
    std::string appIdentifier() const;

    // Hands an http, https or market address to the system; anything else is refused with a
    // log line. Returns whether the address was accepted.
    bool openUrl(std::string_view url);
    static bool isOpenableUrl(std::string_view url);

    // Asks the engine to stop at the end of the frame.
    void quit();

    // Shows `text` for `seconds` of real time, replacing a toast still on screen.
    void showToast(std::string_view text, double seconds = kToastSeconds);
    // The toast on screen now, or nullptr once it has expired.
    const Toast* currentToast() const;

    void setSleepTimeout(int timeout) { sleepTimeout_ = timeout; }
    int sleepTimeout() const { return sleepTimeout_; }

    RemoteConfig& remoteConfig() { return *remoteConfig_; }
    const RemoteConfig& remoteConfig() const { return *remoteConfig_; }

    // "android", "iphone", anything else Other.
    static Kind kindFromName(std::string_view name);

protected:
    Engine& engine() const { return *engine_; }
    // The address has passed the scheme filter.
    virtual void launch(const std::string& url) = 0;
    virtual void onQuit() {}
    virtual void onToast(const std::string& text) { (void)text; }

private:
    Engine* engine_ = nullptr;
    std::unique_ptr<RemoteConfig> remoteConfig_;
    Toast toast_;
    bool hasToast_ = false;
    int sleepTimeout_ = kSystemSetting;
};

}  // namespace engine
