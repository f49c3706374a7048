/*
 * Opens the address held in the settings, and reports the setting as missing when it is empty.
 */
#include "game/effects/url_logo.h"

#include "engine/core/engine.h"
#include "engine/platform/platform.h"

void Url_Logo::OnClickLogo() {
    const std::string url = engine().settings().getString(kSetting);
    if (url.empty()) {
        reportMissing(std::string("setting ") + kSetting);
        return;
    }
    if (!need(engine().services().platform, "platform")) return;
    engine().platform().openUrl(url);
}
