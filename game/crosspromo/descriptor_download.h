#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/crosspromo/descriptor_reader.h"

namespace engine {
class HttpRequest;
class Net;
}  // namespace engine

namespace crosspromo {

// One GET of a descriptor address, and one reading of its body, for every feed that asks for
// that address while the download is held (the garage's card and more-apps page share one).
class DescriptorDownload {
public:
    // The download of this address under way or just ended, else a new GET. maxBytes caps the body.
    static std::shared_ptr<DescriptorDownload> fetch(engine::Net& net, const std::string& url,
                                                     std::size_t maxBytes);

    const std::shared_ptr<engine::HttpRequest>& request() const { return request_; }
    // The body read as a descriptor; read once, on the first call.
    const DescriptorReader::Result& read(std::string_view versionKey, std::string_view listKey);

    DescriptorDownload(engine::Net& net, std::string url, std::size_t maxBytes);

private:
    engine::Net* net_;
    std::string url_;
    std::size_t maxBytes_;
    std::shared_ptr<engine::HttpRequest> request_;
    std::optional<DescriptorReader::Result> read_;
};

}  // namespace crosspromo
