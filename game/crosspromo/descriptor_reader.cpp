/*
 * Turns descriptor text into a Result in a fixed order: size and depth limits, JSON parsing, the
 * version, then the listed apps. The helpers replace a missing or wrongly typed member with an
 * empty value, so one bad item does not cost the whole list. A failure of the document itself
 * leaves the descriptor empty and fills in the error.
 */
#include "game/crosspromo/descriptor_reader.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/utf8.h"
#include "engine/net/json_limits.h"

namespace crosspromo {

namespace {

using Json = nlohmann::json;

// The returned pointer points into the JSON tree, so it is valid only while the parsed document
// lives.
const std::string* member(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

std::string cut(const std::string* text, std::size_t maxBytes) {
    return text ? std::string(engine::utf8Prefix(*text, maxBytes)) : std::string();
}

// Cut in half, an address or an identifier would name something else: too long reads as none.
std::string whole(const std::string* text, std::size_t maxBytes) {
    return text && text->size() <= maxBytes ? *text : std::string();
}

// An element that is not an object becomes an item with three empty fields instead of being
// dropped, so later apps keep their position, which is also their icon index.
AppItem parseItem(const Json& element) {
    return AppItem{cut(member(element, "AppTitle"), DescriptorReader::kMaxTitleBytes),
                   whole(member(element, "IconUrl"), DescriptorReader::kMaxAddressBytes),
                   whole(member(element, "Id"), DescriptorReader::kMaxIdBytes)};
}

// Unsigned is tested first because the library's is_number_integer is true for unsigned values
// too, and a huge one would not fit int64_t. The range is checked before the cast: 7 gives 7, -2
// gives -2, 3000000000 gives 0, and 2.5 gives 0 as it is no integer.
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
                                                std::string_view listKey, std::size_t maxBytes) {
    Result result;
    if (auto over = engine::JsonLimits{maxBytes, kMaxDepth}.check(text)) {
        result.error = "the descriptor is " + *over;
        return result;
    }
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
            // Counts the whole list, not just the part read: with 60 apps, listed is 60 while kept
            // and AppsCount are 50, which lets parseResponse warn.
            result.listed = static_cast<int>(list->size());
            const std::size_t kept = std::min<std::size_t>(list->size(), kMaxEntries);
            d.Items.reserve(kept);
            for (std::size_t i = 0; i < kept; ++i) d.Items.push_back(parseItem((*list)[i]));
        }
        // Taken from Items, so that an index below AppsCount is valid in Items; the updateUI loops
        // rely on this.
        d.AppsCount = static_cast<int>(d.Items.size());
        result.descriptor = std::move(d);
    } catch (const std::exception& e) {
        result.descriptor.reset();
        result.error = e.what();
    }
    return result;
}

}  // namespace crosspromo
