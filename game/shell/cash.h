#pragma once
// Cash is kept in 32-bit saved ints: a sum that would pass either end stops there instead of
// wrapping round to a total of the other sign.
#include <cstdint>
#include <limits>

#include "engine/store/store.h"

inline std::int32_t addCash(std::int32_t total, std::int32_t amount) {
    const std::int64_t sum = std::int64_t{total} + amount;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

// Adds `amount` to the cash saved under `key` and returns the new amount.
inline std::int32_t addCash(engine::Store& store, const engine::IntKey& key, std::int32_t amount) {
    const std::int32_t total = addCash(store.get(key), amount);
    store.set(key, total);
    return total;
}
