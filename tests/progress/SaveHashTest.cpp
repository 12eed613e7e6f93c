#include "progress/SaveHash.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// Independent of the implementation: 64-bit arithmetic reduced modulo 2^32.
std::int32_t wrappedHash(std::int64_t value, std::int64_t salt) {
    const std::uint64_t mask = 0xffffffffu;
    const std::uint64_t mixed =
        static_cast<std::uint64_t>(value * SaveHash::kMultiplier + SaveHash::kOffset) & mask;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>((mixed * static_cast<std::uint64_t>(salt)) & mask));
}

TEST(SaveHash, WrapsLikeThirtyTwoBitArithmetic) {
    const std::int32_t salts[] = {SaveHash::kCoinSalt, SaveHash::kReservedValueSalt, SaveHash::saltForIndex(0),
                                  SaveHash::saltForIndex(49)};
    for (std::int32_t salt : salts) {
        for (std::int32_t value : {0, 1, -1, 2000, 11111, INT_MAX, INT_MIN, INT_MAX - 7, INT_MIN + 7}) {
            EXPECT_EQ(SaveHash::fieldHash(value, salt), wrappedHash(value, salt)) << value << " " << salt;
        }
    }
}

// Hashes as every store written so far holds them: a change to any constant
// would make all saved progress fail its check.
TEST(SaveHash, KnownHashesNeverChange) {
    EXPECT_EQ(SaveHash::fieldHash(0, SaveHash::saltForIndex(0)), 1576167193);
    EXPECT_EQ(SaveHash::fieldHash(2000, SaveHash::saltForIndex(47)), -82107345);
    EXPECT_EQ(SaveHash::fieldHash(11111, SaveHash::kCoinSalt), 1440903362);
}

// An odd factor is invertible modulo 2^32: with an odd multiplier and odd
// salts, no two values share a hash under one salt.
TEST(SaveHash, MultiplierAndEverySaltAreOdd) {
    EXPECT_EQ(SaveHash::kMultiplier % 2, 1);
    EXPECT_EQ(SaveHash::kCoinSalt % 2, 1);
    EXPECT_EQ(SaveHash::kReservedValueSalt % 2, 1);
    for (int index = 0; index < 50; ++index) EXPECT_EQ(SaveHash::saltForIndex(index) % 2, 1) << index;
}

} // namespace
