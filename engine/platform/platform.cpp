/*
 * Does the work common to all platforms: filtering addresses, keeping the current toast, asking
 * the engine to quit and polling the remote configuration. openUrl, quit and showToast do their
 * shared part here and hand over to the virtual launch, onQuit and onToast. attach has to come
 * first, as it sets engine_ and creates remoteConfig_.
 */
#include "engine/platform/platform.h"

#include <cctype>

#include "engine/core/engine.h"
#include "engine/platform/remote_config.h"
#include "engine/ui/ui_system.h"

namespace engine {

Platform::Platform() = default;
// Defined here because unique_ptr needs the complete RemoteConfig to delete it, and the header
// only declares that class.
Platform::~Platform() = default;

void Platform::attach(Engine& engine, Services& services) {
    engine_ = &engine;
    services.platform = this;
    remoteConfig_ = std::make_unique<RemoteConfig>(engine);
}

void Platform::beginFrame() { remoteConfig_->poll(); }

std::string Platform::appIdentifier() const {
    return engine_->settings().getString("AppIdentifier", kDefaultAppIdentifier);
}

bool Platform::isOpenableUrl(std::string_view url) {
    const std::size_t colon = url.find(':');
    // Something must follow the colon: "http:" has it at 4 and a size of 5, so it is refused.
    if (colon == std::string_view::npos || colon + 1 >= url.size()) return false;
    std::string scheme;
    for (char c : url.substr(0, colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https" && scheme != "market") return false;
    // Control characters would break the log line and mean nothing in an address.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

bool Platform::openUrl(std::string_view url) {
    if (!isOpenableUrl(url)) {
        // The refused text is cut to 200 bytes and its control characters become '?', so it stays
        // on one log line.
        std::string shown(url.substr(0, 200));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        engine_->log().warning("Platform: refused to open \"" + shown +
                               "\": only http, https and market addresses");
        return false;
    }
    launch(std::string(url));
    return true;
}

void Platform::quit() {
    onQuit();
    engine_->requestQuit();
}

void Platform::showToast(std::string_view text, double seconds) {
    toast_.text = std::string(text);
    toast_.expiresAt = engine_->time().unscaledTime + seconds;
    hasToast_ = true;
    engine_->log().info("Toast: " + toast_.text);
    // The UI model draws it when there is one.
    if (UiSystem* ui = engine_->services().ui) ui->showToast(toast_.text, static_cast<float>(seconds));
    onToast(toast_.text);
}

const Platform::Toast* Platform::currentToast() const {
    // A toast shown at 10.0 for 2 seconds is returned until just before 12.0. The pointer leads to
    // toast_, which the next showToast overwrites.
    if (!hasToast_ || engine_->time().unscaledTime >= toast_.expiresAt) return nullptr;
    return &toast_;
}

Platform::Kind Platform::kindFromName(std::string_view name) {
    if (name == "android") return Kind::Android;
    if (name == "iphone") return Kind::IPhone;
    return Kind::Other;
}

}  // namespace engine
