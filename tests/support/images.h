#pragma once
#include <cstdint>
#include <string>

namespace testsupport {

// Encoded test images of one colour (RGBA), made with the same library that decodes them.
std::string makePng(int width, int height, std::uint32_t rgba);
std::string makeJpeg(int width, int height, std::uint32_t rgba);

}  // namespace testsupport
