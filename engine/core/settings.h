#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Named settings from the command line (--setting KEY=VALUE): addresses, ad ids, fill rates.
// Never persisted and never logged, since some hold keys.
class Settings {
public:
    void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    int getInt(std::string_view key, int fallback) const;
    float getFloat(std::string_view key, float fallback) const;
    bool getBool(std::string_view key, bool fallback) const;
    // Parses "KEY=VALUE"; false when there is no '='.
    bool parse(std::string_view assignment);

private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
