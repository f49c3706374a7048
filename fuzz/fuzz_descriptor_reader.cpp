// Descriptor text comes from a server: whatever it holds, reading it must not crash, what it
// yields must keep within the reader's caps, and every identifier it carries must stay one query
// value of the store address.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/crosspromo/descriptor_reader.h"
#include "game/crosspromo/store_link.h"

namespace {
void check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* list : {"AppsList-Android", "AppsList-iOS"}) {
        const auto result = crosspromo::DescriptorReader::read(text, "Version", list);
        check(result.descriptor.has_value() || !result.error.empty());
        if (!result.descriptor) continue;
        const auto& d = *result.descriptor;
        using Reader = crosspromo::DescriptorReader;
        check(d.AppsCount >= 0 && static_cast<std::size_t>(d.AppsCount) == d.Items.size());
        check(d.AppsCount <= Reader::kMaxEntries && d.AppsCount <= result.listed);
        for (const auto& item : d.Items) {
            check(item.AppTitle.size() <= Reader::kMaxTitleBytes &&
                  item.IconUrl.size() <= Reader::kMaxAddressBytes && item.Id.size() <= Reader::kMaxIdBytes);
            const std::string url = crosspromo::StoreLink::detailsUrl("https://store.invalid", item.Id);
            const std::string_view query = std::string_view(url).substr(url.find('?') + 1);
            check(query.rfind("id=", 0) == 0);
            check(query.substr(3).find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%") ==
                  std::string_view::npos);
        }
    }
    return 0;
}
