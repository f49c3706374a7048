#pragma once
#include <string>
#include <string_view>

namespace crosspromo {

// The store's details page of a promoted app. The identifier comes from a downloaded file, so
// it is percent-encoded: whatever it holds, it stays one query value of one address.
class StoreLink {
public:
    // The setting that holds the store's web address, e.g. "https://store.invalid".
    static constexpr const char* kStoreWebUrlSetting = "StoreWebUrl";

    // storeWebUrl (without a trailing '/') + "/store/apps/details?id=" + the encoded identifier.
    static std::string detailsUrl(std::string_view storeWebUrl, std::string_view id);
    // Every byte but the unreserved ones (letters, digits, '-', '.', '_', '~') as %XX.
    static std::string percentEncode(std::string_view text);
};

}  // namespace crosspromo
