#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "game/crosspromo/cross_promo_descriptor.h"

namespace crosspromo {

// Reads descriptor text leniently: a missing or non-integer version reads as 0, a missing list
// as an empty list, an item member that is missing or not a string as "". Unparsable text, a
// top level that is not an object, or a list key holding something other than an array is an
// error. Never throws.
class DescriptorReader {
public:
    struct Result {
        std::optional<CrossPromoDescriptor> descriptor;
        std::string error;  // why there is no descriptor
    };

    static Result read(std::string_view text, std::string_view versionKey, std::string_view listKey);
};

}  // namespace crosspromo
