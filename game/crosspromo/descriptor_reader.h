#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "game/crosspromo/cross_promo_descriptor.h"

namespace crosspromo {

// Reads descriptor text leniently: a missing or non-integer version reads as 0, a missing list
// as an empty list, an item member that is missing or not a string as "". Unparsable text, a
// top level that is not an object, or a list key holding something other than an array is an
// error. Never throws.
//
// A descriptor is outside input and small (50 apps are a few kilobytes), so text over maxBytes
// or nested deeper than kMaxDepth is an error before it is parsed; only the first kMaxEntries
// apps are read; a title is cut to kMaxTitleBytes (at a character's start), and an address or
// identifier longer than its cap reads as no value.
class DescriptorReader {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{256} * 1024;
    static constexpr int kMaxDepth = 16;
    static constexpr int kMaxEntries = 50;
    static constexpr std::size_t kMaxTitleBytes = 256;
    static constexpr std::size_t kMaxAddressBytes = 4096;
    static constexpr std::size_t kMaxIdBytes = 256;

    struct Result {
        std::optional<CrossPromoDescriptor> descriptor;
        std::string error;  // why there is no descriptor
        int listed = 0;     // apps in the document's list; those past kMaxEntries are not read
    };

    static Result read(std::string_view text, std::string_view versionKey, std::string_view listKey,
                       std::size_t maxBytes = kMaxBytes);
};

}  // namespace crosspromo
