#include "progress/SaveHash.h"

std::int32_t SaveHash::fieldHash(std::int32_t value, std::int32_t salt) {
    // Unsigned arithmetic wraps modulo 2^32 by definition; the conversion back
    // to a signed value is modular too (C++20), so there is no overflow UB.
    const std::uint32_t v = static_cast<std::uint32_t>(value);
    const std::uint32_t mixed = v * static_cast<std::uint32_t>(kMultiplier) + static_cast<std::uint32_t>(kOffset);
    return static_cast<std::int32_t>(mixed * static_cast<std::uint32_t>(salt));
}
