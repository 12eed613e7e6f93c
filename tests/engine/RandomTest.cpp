// The two random streams: each follows its own seed, and draws from one
// never move the other (a replay's gameplay draws stay the same whatever
// the effects draw).
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

namespace {

// Draws `count` values one after another and returns them in draw order. The stream is left
// advanced by that many draws, so a caller who wants the same list again has to seed it again.
std::vector<int> draws(eng::RandomStream stream, int count, int n) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(eng::randomBelow(stream, n));
    return out;
}

} // namespace

TEST(RandomTest, EachStreamFollowsItsSeedAloneAndBothDrawTheSameForOneSeed) {
    struct Case {
        const char* what;
        long seed;
    };
    for (const Case c : {Case{"zero", 0}, Case{"small", 7}, Case{"the stage tools' seed", 20240611}}) {
        SCOPED_TRACE(c.what);
        eng::seedRandom(eng::RandomStream::Effects, c.seed);
        // The reference sequence, taken while nothing else draws.
        const std::vector<int> effects = draws(eng::RandomStream::Effects, 50, 1000);

        eng::seedRandom(eng::RandomStream::Gameplay, c.seed);
        // Puts the effects stream back to its start; without this it would go on from its 51st
        // value and could not match the reference.
        eng::seedRandom(eng::RandomStream::Effects, c.seed);
        std::vector<int> gameplay;
        std::vector<int> effectsBetween;
        // The draws alternate one by one, so state shared between the streams would show up early
        // as skipped values.
        for (int i = 0; i < 50; ++i) {
            gameplay.push_back(eng::randomBelow(eng::RandomStream::Gameplay, 1000));
            effectsBetween.push_back(eng::randomBelow(eng::RandomStream::Effects, 1000));
        }
        EXPECT_EQ(effectsBetween, effects) << "gameplay draws moved the effects stream";
        EXPECT_EQ(gameplay, effects) << "one seed, one sequence in either stream";
    }
}

// With a bound of zero or below there is no value to pick, and the result is 0 whatever the
// stream's state, so no seeding is needed.
TEST(RandomTest, NothingToDrawFromGivesZero) {
    EXPECT_EQ(eng::randomBelow(eng::RandomStream::Effects, 0), 0);
    EXPECT_EQ(eng::randomBelow(eng::RandomStream::Gameplay, -3), 0);
}
