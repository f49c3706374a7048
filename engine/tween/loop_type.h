#pragma once
#include <cstdint>

namespace engine {

// Once: ends at the target. Restart: jumps back to the start at each end, forever.
// PingPong: runs to the target and back, one duration each way, forever.
enum class LoopType : std::uint8_t { Once, Restart, PingPong };

}  // namespace engine
