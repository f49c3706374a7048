#pragma once
#include "engine/core/behaviour.h"

// The logo button's link. The address is the setting "LogoUrl".
class Url_Logo : public engine::Behaviour {
public:
    static constexpr const char* kSetting = "LogoUrl";

    // Opens this logo's address through the platform; no caller in this build.
    void OnClickLogo();
};
