#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// The settings this build reads (docs/settings.md lists them), each with the values it takes,
// so that a mistyped key or value on the command line is an error instead of being ignored.
class SettingRules {
public:
    // Why --setting KEY=VALUE cannot be taken, or nothing.
    static std::optional<std::string> check(std::string_view key, std::string_view value);
    static std::vector<std::string_view> keys();
};

}  // namespace app
