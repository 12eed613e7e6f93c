/*
 * Checks a spark's flight frame by frame: one launched a second time must look the same as a new
 * one, it must join the given layer at the effects' z-order, and it must put itself in its dock on
 * landing. The helper fly() launches a spark and notes one Look per frame, so two flights can be
 * compared as whole lists.
 */
#include <ostream>
#include <vector>

#include "ObjectsTestSupport.h"
#include "engine/core/Color.h"
#include "objects/Hazard.h"
#include <memory>

#include "objects/Spark.h"

namespace objectstest {
namespace {

using SparkTest = ObjectsTest;

// What a spark shows at one frame.
struct Look {
    eng::Vec2 position;
    float scale;
    int opacity;
    eng::Color3B color;
    bool flying;
    // Exact, floats included: both sparks go through the same frame steps, so even their rounding
    // has to agree.
    bool operator==(const Look&) const = default;
};

void PrintTo(const Look& l, std::ostream* out) {
    *out << "(" << l.position.x << ", " << l.position.y << ") scale " << l.scale << " opacity " << l.opacity
         << " colour " << int(l.color.r) << "," << int(l.color.g) << "," << int(l.color.b)
         << (l.flying ? " flying" : " gone");
}

struct Flight {
    eng::Vec2 at;
    eng::Vec2 drift;
    float endScale;
};

// Launches `spark` and notes its look over 0.4 s of frames: past its 0.3 s life.
std::vector<Look> fly(Spark& spark, eng::Node& layer, const Flight& f) {
    spark.launch(layer, f.at, f.drift, f.endScale);
    std::vector<Look> looks;
    for (int frame = 0; frame < 24; ++frame) {
        // Noted before the step, so the first entry is the launch itself and the 24th the look
        // after 23 steps, about 0.383 s.
        looks.push_back({spark.getPosition(), spark.getScale(), int(spark.getOpacity()), spark.getColor(),
                         spark.isFlying()});
        eng::Director::getInstance().stepFrame(kFrame);
    }
    return looks;
}

TEST_F(SparkTest, ALaunchedAgainSparkFliesLikeAFreshOne) {
    const Flight flights[] = {
        {{100, 200}, {-80, 40}, 0.9f},
        {{-30, 0}, {60, 0}, 0.55f},
        {{0, 0}, {0, 0}, 1.2f},
    };
    const Flight earlier{{500, -400}, {100, 100}, 2.0f};
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.endScale);
        eng::RefPtr<Spark> fresh = Spark::create();
        eng::RefPtr<Spark> reused = Spark::create();
        ASSERT_TRUE(fresh && reused);
        // A whole flight with another start, drift and a larger end scale, so whatever stayed
        // behind from it shows up in the comparison below.
        fly(*reused, *layer, earlier);
        ASSERT_FALSE(reused->isFlying()) << "the earlier flight removed it";

        const std::vector<Look> expected = fly(*fresh, *layer, f);
        EXPECT_EQ(expected.front(), (Look{f.at, 0.0f, 255, eng::Color3B(255, 85, 35), true}));
        EXPECT_FALSE(expected.back().flying);
        EXPECT_EQ(fly(*reused, *layer, f), expected);
    }
}

TEST_F(SparkTest, ItLandsInTheLayerAtTheEffectsZ) {
    eng::RefPtr<Spark> spark = Spark::create();
    ASSERT_TRUE(spark);
    spark->launch(*layer, {0, 0}, {10, 0}, 1.0f);
    EXPECT_EQ(spark->getParent(), layer.get());
    EXPECT_EQ(spark->getLocalZOrder(), Hazard::kEffectZ);
    EXPECT_EQ(spark->getNumberOfRunningActions(), 2) << "the colour pulse and the flight";
}

// A spark goes back to its dock when its flight ends, not before, and a dock
// that is gone by then is simply not there.
TEST_F(SparkTest, ItReturnsToItsDockWhenItLands) {
    eng::RefPtr<Spark> spark = Spark::create();
    ASSERT_TRUE(spark);
    auto dock = std::make_shared<SparkDock>();
    spark->returnTo(dock);
    spark->launch(*layer, {0, 0}, {10, 0}, 1.0f);
    // 6 frames are 0.1 s, inside the 0.3 s life; the 20 after them bring it to about 0.43 s.
    runFrames(6);
    EXPECT_TRUE(dock->empty()) << "still flying";
    runFrames(20);
    ASSERT_EQ(*dock, SparkDock{spark.get()});
    EXPECT_FALSE(spark->isFlying());

    spark->launch(*layer, {0, 0}, {10, 0}, 1.0f);
    // Let go while the spark is in the air; it still has to land.
    dock.reset();
    runFrames(26);
    EXPECT_FALSE(spark->isFlying());
}

} // namespace
} // namespace objectstest
