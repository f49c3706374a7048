#include "game/crosspromo/descriptor_reader.h"

#include <climits>
#include <exception>
#include <nlohmann/json.hpp>

namespace crosspromo {

namespace {

using Json = nlohmann::json;

std::string member(const Json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

AppItem parseItem(const Json& element) {
    return AppItem{member(element, "AppTitle"), member(element, "IconUrl"), member(element, "Id")};
}

int version(const Json& root, std::string_view key) {
    auto it = root.find(std::string(key));
    if (it == root.end()) return 0;
    if (it->is_number_unsigned()) {
        const auto v = it->get<std::uint64_t>();
        return v <= static_cast<std::uint64_t>(INT_MAX) ? static_cast<int>(v) : 0;
    }
    if (it->is_number_integer()) {
        const auto v = it->get<std::int64_t>();
        return v >= INT_MIN && v <= INT_MAX ? static_cast<int>(v) : 0;
    }
    return 0;
}

}  // namespace

DescriptorReader::Result DescriptorReader::read(std::string_view text, std::string_view versionKey,
                                                std::string_view listKey) {
    Result result;
    try {
        const Json root = Json::parse(text.begin(), text.end());
        if (!root.is_object()) {
            result.error = "the descriptor is not a JSON object";
            return result;
        }
        CrossPromoDescriptor d;
        d.Version = version(root, versionKey);
        if (auto list = root.find(std::string(listKey)); list != root.end()) {
            // A newer descriptor that is broken must not replace a good cache.
            if (!list->is_array()) {
                result.error = std::string("\"") + std::string(listKey) + "\" is not an array";
                return result;
            }
            d.Items.reserve(list->size());
            for (const Json& element : *list)
                d.Items.push_back(parseItem(element));
        }
        d.AppsCount = static_cast<int>(d.Items.size());
        result.descriptor = std::move(d);
    } catch (const std::exception& e) {
        result.descriptor.reset();
        result.error = e.what();
    }
    return result;
}

}  // namespace crosspromo
