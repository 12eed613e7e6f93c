// Timing of the moving hazards, driven frame by frame on a running scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "objects/Rover.h"
#include "objects/Shooter.h"
#include "objects/Spinner.h"
#include "objects/Stomper.h"
#include "tests/objects/ObjectsTestSupport.h"

namespace {

using objectstest::kFrame;
using objectstest::kStageStep;
using objectstest::ObjectsTest;

// Tolerance for positions after a run of frames. A rover at speed 1 covers 3 units in one frame of
// 1/60 s, so being a single frame off still fails.
constexpr float kNear = 0.05f;

// The place functions share one order: create, add to the layer, set the points, then reset, which
// puts the hazard on the start it was just given. None of them starts the motion; a test calls
// startRoving() itself.
class HazardMotionTest : public ObjectsTest {
protected:
    eng::RefPtr<Rover> placeRover(eng::Vec2 start, eng::Vec2 end, float speed) {
        eng::RefPtr<Rover> rover = Rover::create();
        layer->addChild(rover, 2);
        rover->setStartEndPoint(start, end, speed, 1.0f);
        rover->resetToStart();
        return rover;
    }
    eng::RefPtr<Stomper> placeStomper(eng::Vec2 start, eng::Vec2 end, float speed) {
        eng::RefPtr<Stomper> stomper = Stomper::create();
        layer->addChild(stomper, 2);
        stomper->setStartEndPoint(start, end, speed, 1.0f);
        stomper->resetToStart();
        return stomper;
    }
    // The second point is the centre of the orbit, not an end point. Direction 1 turns
    // counter-clockwise and -1 clockwise.
    eng::RefPtr<Spinner> placeSpinner(eng::Vec2 start, eng::Vec2 centre, int direction) {
        eng::RefPtr<Spinner> spinner = Spinner::create();
        layer->addChild(spinner, -1);
        spinner->setStartEndPoint(start, centre, 1.0f, 1.0f, direction);
        spinner->resetToStart();
        return spinner;
    }
    // The delay is the time in seconds between startRoving() and the first shot.
    eng::RefPtr<Shooter> placeShooter(eng::Vec2 start, eng::Vec2 end, float speed, float delay) {
        eng::RefPtr<Shooter> shooter = Shooter::create();
        layer->addChild(shooter, 2);
        shooter->setStartEndPoint(start, end, speed, 1.0f, delay);
        shooter->resetToStart();
        return shooter;
    }
    // Sparks and puffs land in the stage layer at z 8.
    int effectsInLayer() { return childrenAtZ(*layer, Hazard::kEffectZ); }
    // Returns one height per effect node, so comparing it with a vector of equal values checks the
    // number of sparks and their height in one go.
    std::vector<float> effectHeights() {
        std::vector<float> heights;
        for (const eng::RefPtr<eng::Node>& child : layer->getChildren()) {
            if (child->getLocalZOrder() == Hazard::kEffectZ) heights.push_back(child->getPositionY());
        }
        return heights;
    }
    // Steps a spinner the way the stage does, once per frame.
    static void orbit(Spinner& spinner, int frames) {
        // Running frames does not move a spinner; each call here turns it by one step of 3.006
        // degrees. Tests that mix hazards therefore need both runFor() and orbit().
        for (int i = 0; i < frames; ++i) spinner.updateEyePos(eng::Vec2(), kStageStep);
    }
};

// ------------------------------------------------------------------ rover

TEST_F(HazardMotionTest, RoverWalkTimeFollowsMoveSpeed) {
    struct Case {
        float speed;
        float xAfterHalfSecond;  // 360 units at 180 x speed units per second
    };
    // Half a second at speed 1 covers 90 units, from 100 to 190; at speed 2 it covers 180, to 280.
    for (const Case& c : {Case{1.0f, 190.0f}, Case{2.0f, 280.0f}}) {
        SCOPED_TRACE(c.speed);
        eng::RefPtr<Rover> rover = placeRover({100, 100}, {460, 100}, c.speed);
        rover->startRoving();
        runFor(0.5f);
        EXPECT_NEAR(rover->getPositionX(), c.xAfterHalfSecond, kNear);
        rover->removeFromParent();
    }
}

TEST_F(HazardMotionTest, RoverAtSpeedTwoTurnsAfterOneSecond) {
    eng::RefPtr<Rover> rover = placeRover({100, 100}, {460, 100}, 2.0f);
    ASSERT_FALSE(rover->facingLeft);
    // The picture faces left when unmirrored, so a rover that sets out to the right has a negative
    // x scale.
    ASSERT_EQ(rover->getScaleX(), -1.0f);
    rover->startRoving();
    // The 360 units take 1.0 s at speed 2, which is 60 frames. Frame 59 is still on the way out,
    // and frame 61 is about 6 units into the way back, near x = 454.
    runFrames(59);
    EXPECT_FALSE(rover->facingLeft);
    runFrames(2);  // arrived at 1.0 s, walking back since
    EXPECT_TRUE(rover->facingLeft);
    EXPECT_EQ(rover->getScaleX(), 1.0f);
    EXPECT_LT(rover->getPositionX(), 460.0f);
    EXPECT_GT(rover->getPositionX(), 450.0f);
}

TEST_F(HazardMotionTest, RoverLegsAndRockingRunAtMoveSpeedTimesPace) {
    for (float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        eng::RefPtr<Rover> rover = placeRover({100, 100}, {460, 100}, speed);
        rover->startRoving();
        // Leg and body steps are divided by this factor, so the same pose is reached sooner at a
        // higher speed: the 0.25 s step takes 0.139 s at speed 1 and 0.069 s at speed 2.
        const float pace = speed * 1.8f;
        // One frame as long as a leg's first step at this pace.
        director().stepFrame(0.25f / pace);
        // In this first step the front leg lifts while the back leg slides along at its resting
        // height.
        EXPECT_NEAR(rover->frontLeg->getPositionX(), rover->frontLegRest().x - 5.0f, kNear);
        EXPECT_NEAR(rover->frontLeg->getPositionY(), rover->frontLegRest().y + 16.0f, kNear);
        EXPECT_NEAR(rover->backLeg->getPositionX(), rover->backLegRest().x + 10.0f, kNear);
        EXPECT_NEAR(rover->backLeg->getPositionY(), rover->backLegRest().y, kNear);
        director().stepFrame(0.075f / pace);  // the body's first rock (0.325 s) is complete
        EXPECT_NEAR(rover->body->getPositionY(), 8.0f, kNear);
        EXPECT_NEAR(rover->body->getRotation(), 5.0f, kNear);
        rover->removeFromParent();
    }
}

TEST_F(HazardMotionTest, RoverStopsInPlaceAndResetFacesItsFirstLegAgain) {
    eng::RefPtr<Rover> rover = placeRover({100, 100}, {460, 100}, 2.0f);
    rover->startRoving();
    // The turn came at 1.0 s, so the rover is now about 90 units back from the end and faces left.
    // That gives the reset below a position, a facing and a leg pose to restore.
    runFor(1.25f);  // turned at the end, walking back left
    rover->stopRoving();
    const eng::Vec2 stoppedAt = rover->getPosition();
    // The legs run their own animation apart from the walk, so stopping has to halt both.
    const eng::Vec2 legAt = rover->frontLeg->getPosition();
    runFor(0.5f);
    EXPECT_EQ(rover->getPosition(), stoppedAt);
    EXPECT_EQ(rover->frontLeg->getPosition(), legAt);
    ASSERT_TRUE(rover->facingLeft);

    rover->resetToStart();
    EXPECT_EQ(rover->getPosition(), eng::Vec2(100, 100));
    EXPECT_FALSE(rover->facingLeft);
    EXPECT_EQ(rover->getScaleX(), -1.0f);
    EXPECT_EQ(rover->frontLeg->getPosition(), rover->frontLegRest());
    EXPECT_EQ(rover->backLeg->getPosition(), rover->backLegRest());
    EXPECT_EQ(rover->body->getPosition(), eng::Vec2());
    EXPECT_EQ(rover->body->getRotation(), 0.0f);
}

// ---------------------------------------------------------------- stomper

// Start above the end, MoveSpeed 1: slams of 200 x 0.005 / 1.8 = 0.556 s and
// pauses of 1 / 2.8 = 0.357 s, bounces of 0.75 / 2.8 = 0.268 s.
TEST_F(HazardMotionTest, StomperSlamsBurstsBouncesAndPausesOneOverSpeedPlusPace) {
    eng::RefPtr<Stomper> stomper = placeStomper({0, 300}, {0, 100}, 1.0f);
    ASSERT_TRUE(stomper->movingDown);
    EXPECT_NEAR(stomper->pauseDuration(), 1.0f / 2.8f, 1e-6f);
    stomper->startRoving();

    // 0.5 s is 0.9 of the slam, and 0.9 to the fourth power is 0.656, so the stomper has fallen
    // 131 of its 200 units and is near y = 169.
    runFrames(30);  // 0.5 s: quartic-in, so still well short of the floor
    EXPECT_GT(stomper->getPositionY(), 100.0f + 20.0f);
    EXPECT_EQ(effectsInLayer(), 0);

    runFrames(4);  // 0.567 s: arrived at the bottom
    // The direction flips on arrival, together with the burst, and not when the pause ends.
    EXPECT_FALSE(stomper->movingDown);
    ASSERT_EQ(effectsInLayer(), Stomper::kSparksPerBurst);
    EXPECT_EQ(effectHeights(), std::vector<float>(Stomper::kSparksPerBurst, 50.0f));  // below the stomper

    // Frame 42 is 0.70 s, which is 0.14 s into a bounce of 0.268 s and so close to its highest
    // point.
    runFrames(8);  // mid-bounce: up off the floor
    EXPECT_GT(stomper->getPositionY(), 100.0f + 25.0f);

    // The bounce ends at 0.556 + 0.268 = 0.824 s and the pause at 0.913 s. Frame 54 falls between
    // them, the one stretch in which the stomper rests exactly on its end point.
    runFrames(12);  // 0.9 s: bounce over, still pausing
    EXPECT_EQ(stomper->getPositionY(), 100.0f);
    EXPECT_EQ(effectsInLayer(), 0);  // the sparks removed themselves

    // The rise is quartic too: 0.154 s into 0.556 s gives only about 1.2 of the 200 units, hence
    // the low lower bound.
    runFrames(10);  // 1.067 s: past 0.556 + 0.357, on the way back up
    EXPECT_GT(stomper->getPositionY(), 100.5f);
    EXPECT_LT(stomper->getPositionY(), 110.0f);

    // The top is reached at 0.913 + 0.556 = 1.468 s. The sparks from the bottom are gone by then,
    // so the count is that of one burst.
    runFrames(26);  // 1.5 s: arrived at the top
    EXPECT_TRUE(stomper->movingDown);
    EXPECT_EQ(effectsInLayer(), Stomper::kSparksPerBurst);
}

TEST_F(HazardMotionTest, StomperStartingBelowRisesFirstAndBouncesDown) {
    eng::RefPtr<Stomper> stomper = placeStomper({0, 100}, {0, 300}, 1.0f);
    // The direction of the first slam comes from which point is higher. Everything after it is
    // mirrored: sparks at 300 + 50 and a bounce back down.
    ASSERT_FALSE(stomper->movingDown);
    stomper->startRoving();
    runFrames(34);
    EXPECT_TRUE(stomper->movingDown);
    EXPECT_EQ(effectHeights(), std::vector<float>(Stomper::kSparksPerBurst, 350.0f));  // above it
    runFrames(8);
    EXPECT_LT(stomper->getPositionY(), 300.0f - 25.0f);
}

TEST_F(HazardMotionTest, StomperResetAfterStopReturnsToStart) {
    eng::RefPtr<Stomper> stomper = placeStomper({0, 300}, {0, 100}, 1.0f);
    stomper->startRoving();
    // Frame 40 is 0.667 s, about 0.11 s into the first bounce, so the stop and the reset hit the
    // stomper while it is off its end point.
    runFrames(40);
    stomper->stopRoving();
    stomper->resetToStart();
    EXPECT_TRUE(stomper->movingDown);
    runFor(1.0f);  // a bounce under way ends on the start point
    EXPECT_EQ(stomper->getPosition(), eng::Vec2(0, 300));
}

// ---------------------------------------------------------------- spinner

TEST_F(HazardMotionTest, SpinnerCompletesOneOrbitIn120Frames) {
    eng::RefPtr<Spinner> spinner = placeSpinner({200, 100}, {100, 100}, 1);
    ASSERT_EQ(spinner->angle, 0.0f);
    spinner->startRoving();

    // Thirty steps make 90.18 degrees, slightly past the top, so x is about 99.7 and needs the
    // wider tolerance.
    orbit(*spinner, 30);  // a quarter turn, counter-clockwise: above the centre
    EXPECT_NEAR(spinner->getPositionX(), 100.0f, 1.0f);
    EXPECT_NEAR(spinner->getPositionY(), 200.0f, 0.1f);

    orbit(*spinner, 89);
    // 119 steps make 357.71 degrees, the last value before the wrap.
    EXPECT_GT(spinner->angle, 355.0f);
    EXPECT_LE(spinner->angle, 360.0f);
    orbit(*spinner, 1);  // 120 x 3.006 degrees passes 360 and wraps once
    EXPECT_NEAR(spinner->angle, 0.72f, 0.01f);
    EXPECT_NEAR(spinner->getPositionX(), 200.0f, 0.1f);
    EXPECT_NEAR(spinner->getPositionY(), 101.26f, 0.05f);
}

TEST_F(HazardMotionTest, SpinnerClockwiseAngleKeepsFalling) {
    eng::RefPtr<Spinner> spinner = placeSpinner({200, 100}, {100, 100}, -1);
    spinner->startRoving();
    orbit(*spinner, 30);
    EXPECT_NEAR(spinner->angle, -90.18f, 0.01f);
    EXPECT_NEAR(spinner->getPositionY(), 0.0f, 0.1f);
    // Only the counter-clockwise angle wraps. Here 150 steps add up to -450.9 degrees, which is
    // the same direction as -90.9, so the spinner is again below the centre.
    orbit(*spinner, 120);
    EXPECT_NEAR(spinner->angle, -450.9f, 0.05f);
    EXPECT_NEAR(spinner->getPositionY(), 0.0f, 0.2f);
}

TEST_F(HazardMotionTest, SpinnerOrbitsOnlyBetweenStartAndStop) {
    eng::RefPtr<Spinner> spinner = placeSpinner({200, 100}, {100, 100}, 1);
    // Steps taken before startRoving() must leave the spinner alone, since the stage may step it
    // without it having been started.
    orbit(*spinner, 20);
    EXPECT_EQ(spinner->getPosition(), eng::Vec2(200, 100));
    spinner->startRoving();
    orbit(*spinner, 20);
    spinner->stopRoving();
    const eng::Vec2 stoppedAt = spinner->getPosition();
    orbit(*spinner, 20);
    EXPECT_EQ(spinner->getPosition(), stoppedAt);
    spinner->resetToStart();
    EXPECT_EQ(spinner->angle, 0.0f);
    EXPECT_NEAR(spinner->getPositionX(), 200.0f, 1e-3f);
    EXPECT_NEAR(spinner->getPositionY(), 100.0f, 1e-3f);
}

// The start point gives the radius and the side, not the exact spot.
TEST_F(HazardMotionTest, SpinnerResetAngleDependsOnlyOnTheSide) {
    struct Case {
        const char* name;
        eng::Vec2 start;
        float angle;
        eng::Vec2 position;
        float scaleX;
    };
    const eng::Vec2 centre(100, 100);
    const float r = std::sqrt(100.0f * 100.0f + 50.0f * 50.0f);
    // The height of the start point affects the radius only. Start (0, 50) has radius 111.8 and
    // goes to 180 degrees, so it ends at (-11.8, 100). With equal x the angle is 90, which moves a
    // start 60 below the centre to 60 above it, and a start on the centre has radius 0 and stays
    // there.
    const Case cases[] = {
        {"centre to the right", {0, 50}, 180.0f, {100 - r, 100}, -1.0f},
        {"centre to the left", {200, 150}, 0.0f, {100 + r, 100}, 1.0f},
        {"same x", {100, 40}, 90.0f, {100, 160}, -1.0f},
        {"on the centre", {100, 100}, 90.0f, {100, 100}, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::RefPtr<Spinner> spinner = placeSpinner(c.start, centre, 1);
        EXPECT_NEAR(spinner->angle, c.angle, 1e-4f);
        EXPECT_NEAR(spinner->getPositionX(), c.position.x, 1e-3f);
        EXPECT_NEAR(spinner->getPositionY(), c.position.y, 1e-3f);
        EXPECT_EQ(spinner->getScaleX(), c.scaleX);
        spinner->removeFromParent();
    }
}

// ---------------------------------------------------------------- shooter

TEST_F(HazardMotionTest, ShooterStartDelayIsCancelledByRetry) {
    eng::RefPtr<Shooter> shooter = placeShooter({100, 100}, {400, 100}, 1.0f, 1.0f);
    // The projectile is a child of the layer and not of the launcher, so its position can be
    // compared directly with the start and end points.
    ASSERT_EQ(shooter->projectile->getParent(), layer.get());
    shooter->startRoving();
    runFor(0.5f);
    EXPECT_EQ(shooter->projectile->getPosition(), eng::Vec2(100, 100));

    // The reset comes halfway through the 1 s delay. Were the old delay still pending, it would
    // fire during the following second and move the projectile.
    shooter->resetToStart();  // the retry after a death
    runFor(1.0f);
    EXPECT_EQ(shooter->projectile->getPosition(), eng::Vec2(100, 100));

    shooter->startRoving();  // the next first press waits the full delay again
    // 0.9 s is still inside the new delay, and 1.15 s is past it. Time left over from the
    // cancelled start would make the first of these checks fail.
    runFor(0.9f);
    EXPECT_EQ(shooter->projectile->getPosition(), eng::Vec2(100, 100));
    runFor(0.25f);
    EXPECT_GT(shooter->projectile->getPositionX(), 100.0f);
}

TEST_F(HazardMotionTest, ShooterAtSpeedTwoFliesHalfASecondAndWaitsOne) {
    eng::RefPtr<Shooter> shooter = placeShooter({100, 100}, {400, 100}, 2.0f, 0.0f);
    shooter->startRoving();
    // The 300 units take 0.5 s at speed 2, so 15 frames cover half of them: 100 + 150 = 250.
    runFrames(15);  // no delay: the first shot leaves at once
    EXPECT_NEAR(shooter->projectile->getPositionX(), 250.0f, kNear);

    runFrames(17);  // burst at the end point, back on the launcher
    EXPECT_EQ(shooter->projectile->getPosition(), eng::Vec2(100, 100));
    EXPECT_EQ(effectsInLayer(), 12);
    EXPECT_EQ(shooter->getPosition(), eng::Vec2(100, 100));  // the launcher never moves

    // The flight ended at 0.5 s and the wait lasts until 1.5 s, so frame 87 is still waiting.
    // Frame 96 is 0.1 s into the next flight, at 600 units per second: 100 + 60 = 160.
    runFrames(55);  // 1.45 s
    EXPECT_EQ(shooter->projectile->getPosition(), eng::Vec2(100, 100));
    runFrames(9);  // 1.6 s: 0.1 s into the second flight
    EXPECT_NEAR(shooter->projectile->getPositionX(), 160.0f, 1.0f);
}

TEST_F(HazardMotionTest, ShooterStopLeavesTheProjectileWhereItIs) {
    eng::RefPtr<Shooter> shooter = placeShooter({100, 100}, {400, 100}, 1.0f, 0.0f);
    shooter->startRoving();
    runFor(0.5f);
    // Stopping halfway, near x = 250, freezes the projectile in the air; only the reset brings it
    // back to the launcher.
    shooter->stopRoving();
    const eng::Vec2 stoppedAt = shooter->projectile->getPosition();
    runFor(1.0f);
    EXPECT_EQ(shooter->projectile->getPosition(), stoppedAt);
    shooter->resetToStart();
    EXPECT_EQ(shooter->projectile->getPosition(), eng::Vec2(100, 100));
}

// ---------------------------------------------------------- bad parameters

TEST_F(HazardMotionTest, NonPositiveMoveSpeedFallsBackToOneWithALogLine) {
    struct Case {
        float speed;
        const char* printed;
    };
    // NaN is a case of its own because each ordered comparison with it is false: a test for speed
    // <= 0 would let it through, where one for not being above 0 catches it.
    for (const Case& c : {Case{0.0f, "0"}, Case{-2.0f, "-2"}, Case{NAN, "nan"}}) {
        SCOPED_TRACE(c.printed);
        eng::LogSink::clear();
        eng::RefPtr<Rover> rover = placeRover({100, 100}, {460, 100}, c.speed);
        eng::RefPtr<Stomper> stomper = placeStomper({0, 300}, {0, 100}, c.speed);
        eng::RefPtr<Shooter> shooter = placeShooter({100, 100}, {400, 100}, c.speed, 0.0f);
        // Built by hand because placeSpinner() fixes the speed at 1.
        eng::RefPtr<Spinner> spinner = Spinner::create();
        layer->addChild(spinner);
        spinner->setStartEndPoint({200, 100}, {100, 100}, c.speed, 1.0f, 1);
        spinner->resetToStart();
        for (const char* kind : {"Rover", "Stomper", "Shooter", "Spinner"}) {
            EXPECT_TRUE(eng::LogSink::contains(std::string(kind) + ": MoveSpeed " + c.printed +
                                               " is not positive, using 1.0"))
                << kind;
        }
        rover->startRoving();
        stomper->startRoving();
        shooter->startRoving();
        spinner->startRoving();
        runFor(0.5f);
        // The other three moved during runFor(); the spinner gets the same half second as 30
        // steps.
        orbit(*spinner, 30);
        // Everything moves as at MoveSpeed 1.
        EXPECT_NEAR(rover->getPositionX(), 190.0f, kNear);
        // This repeats the quartic slam curve: at 0.9 of the slam the stomper is 131 units down,
        // near y = 169.
        EXPECT_NEAR(stomper->getPositionY(), 300.0f - 200.0f * std::pow(0.5f / stomper->slamDuration(), 4.0f), 0.5f);
        EXPECT_NEAR(shooter->projectile->getPositionX(), 250.0f, kNear);
        EXPECT_NEAR(spinner->getPositionY(), 200.0f, 0.1f);
        layer->removeAllChildren();
    }
}

// A map asking for absurd speed or size gets the limit, logged; a stomper at
// the limit still plays a second of frames with a bounded number of sparks.
TEST_F(HazardMotionTest, HugeSpeedsAndScalesAreHeldToTheLimits) {
    struct Case {
        float value;
        const char* printed;
    };
    for (const Case& c : {Case{1.0e6f, "1e+06"}, Case{INFINITY, "inf"}}) {
        SCOPED_TRACE(c.printed);
        eng::LogSink::clear();
        eng::RefPtr<Stomper> stomper = Stomper::create();
        layer->addChild(stomper, 2);
        stomper->setStartEndPoint({0, 300}, {0, 100}, c.value, c.value);
        stomper->resetToStart();
        // Infinity is not cut down to the limit like a large finite number. It counts as unusable
        // and falls back to speed 1, so the two cases expect different results.
        if (std::isfinite(c.value)) {
            EXPECT_TRUE(eng::LogSink::contains(std::string("Stomper: MoveSpeed ") + c.printed +
                                               " is past 50, using 50"));
            EXPECT_TRUE(eng::LogSink::contains(std::string("Stomper: NodeScale ") + c.printed +
                                               " is past 20, using 20"));
            EXPECT_EQ(stomper->moveSpeed, MovingHazard::kMaxMoveSpeed);
            EXPECT_EQ(stomper->nodeScale, MovingHazard::kMaxNodeScale);
        } else {
            EXPECT_EQ(stomper->moveSpeed, 1.0f) << "not a usable number at all";
        }
        stomper->startRoving();
        // The peak is kept over all frames, because sparks remove themselves and a count at the
        // end would miss it. A life of 0.3 s is 18 frames, plus one for the frame of the burst, so
        // at most 6 * 19 = 114 sparks and the stomper itself.
        std::size_t most = 0;
        for (int frame = 0; frame < 60; ++frame) {
            runFrames(1);
            most = std::max(most, layer->getChildren().size());
        }
        // Six sparks a burst living 0.3 s, at most one burst a frame.
        EXPECT_LE(most, 1u + 6u * 19u);
        layer->removeAllChildren();
    }
}

// A walk or slam of no length must neither hang a frame nor flicker.
TEST_F(HazardMotionTest, ZeroLengthPathsStayPut) {
    eng::RefPtr<Rover> rover = placeRover({100, 100}, {100, 100}, 1.0f);
    eng::RefPtr<Stomper> stomper = placeStomper({300, 100}, {300, 100}, 1.0f);
    // With start and end equal there is no side to face. A rover that turned on each arrival would
    // flip its scale over and over, so the scale must still be the one it began with.
    const float roverScaleX = rover->getScaleX();
    rover->startRoving();
    stomper->startRoving();
    runFor(1.0f);
    EXPECT_EQ(rover->getPosition(), eng::Vec2(100, 100));
    EXPECT_EQ(rover->getScaleX(), roverScaleX);
    EXPECT_NE(rover->frontLeg->getPosition(), rover->frontLegRest());  // it steps on the spot
    // Only x is checked for the stomper; its height is left open.
    EXPECT_NEAR(stomper->getPositionX(), 300.0f, 1e-3f);
}

} // namespace
