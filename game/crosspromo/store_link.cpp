/*
 * Builds a store address by trimming trailing slashes from the base and appending the encoded
 * identifier, so "a&b" ends as "id=a%26b" and cannot start a second parameter.
 */
#include "game/crosspromo/store_link.h"

namespace crosspromo {

std::string StoreLink::percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // Unsigned, because a negative char would give a negative index into kHex; byte 0xC3
        // becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string StoreLink::detailsUrl(std::string_view storeWebUrl, std::string_view id) {
    while (!storeWebUrl.empty() && storeWebUrl.back() == '/') storeWebUrl.remove_suffix(1);
    return std::string(storeWebUrl) + "/store/apps/details?id=" + percentEncode(id);
}

}  // namespace crosspromo
