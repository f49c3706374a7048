#pragma once
#include <string>

namespace engine {
class Log;
}

namespace crosspromo {

// One promoted app of a descriptor. Every value comes from a downloaded file: outside input.
struct AppItem {
    std::string AppTitle;
    std::string IconUrl;
    std::string Id;  // the app's store identifier

    // Debug helper.
    void Print(engine::Log& log) const;
};

}  // namespace crosspromo
