#pragma once

#include <cstdint>

// The companion hash stored beside every progress value.
//
// It is tamper evidence, not secrecy: it catches a value edited by hand or
// damaged on disk, nothing more. The constants below are part of the save
// format. Every later build must read stores written by earlier ones, so they
// never change.
class SaveHash final {
public:
    // The hash of `value` under `salt`: (value * kMultiplier + kOffset) * salt,
    // wrapping in 32-bit two's complement.
    static std::int32_t fieldHash(std::int32_t value, std::int32_t salt);

    // The salt of array element `index`; the same in every hashed array.
    static constexpr std::int32_t saltForIndex(int index) {
        return kIndexSaltBase + kIndexSaltStep * index;
    }

    // The multiplier and every salt are odd (index salts: odd base, even
    // step). An odd factor is invertible modulo 2^32, so two different values
    // never share a hash under one salt: any single edited value is caught.
    static constexpr std::int32_t kMultiplier = 796670541;
    static constexpr std::int32_t kOffset = 490494583;
    static constexpr std::int32_t kReservedValueSalt = 24571;
    static constexpr std::int32_t kCoinSalt = 31337;
    static constexpr std::int32_t kIndexSaltBase = 7919;
    static constexpr std::int32_t kIndexSaltStep = 118;
};
