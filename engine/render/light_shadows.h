#pragma once
#include <cstdint>

namespace engine {

// Hard: one shadow-map sample per pixel. Soft: a small filtered kernel.
enum class LightShadows : std::uint8_t { None, Hard, Soft };

}  // namespace engine
